#include "progress_percentage.h"

namespace {

// On 32-bit x86 long double lives on the x87 unit, whose precision control
// Windows starts at 53 bits; the percentages are defined with 64.
class ExtendedPrecisionScope {
#if defined(__i386__) && defined(__GNUC__)
 public:
  ExtendedPrecisionScope() {
    asm volatile("fnstcw %0" : "=m"(saved_) : : "memory");
    unsigned short extended = saved_ | 0x0300;
    asm volatile("fldcw %0" : : "m"(extended) : "memory");
  }
  ~ExtendedPrecisionScope() { asm volatile("fldcw %0" : : "m"(saved_) : "memory"); }

 private:
  unsigned short saved_;
#endif
};

}  // namespace

unsigned ProgressPercentage(std::uint64_t position, std::uint64_t length) {
  [[maybe_unused]] ExtendedPrecisionScope scope;
  // Volatile keeps the arithmetic between the two control-word changes.
  volatile long double p = static_cast<long double>(position);
  volatile long double l = static_cast<long double>(length);
  volatile long double percent = p / l * 100.0L;
  return static_cast<unsigned>(percent);
}
