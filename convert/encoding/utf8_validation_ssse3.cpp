// The SSSE3 kernel of ValidUtf8Prefix: 16 bytes checked by table lookups.
// This file alone is compiled for SSSE3; it runs only where the processor
// has it.
#include "utf8_validation.h"

#include <cstdint>

#if defined(__SSSE3__)

#include <tmmintrin.h>

#include "utf8_validation_loop.h"

namespace {

// The 16-byte register operations that ValidPrefix and LookupErrors take as a template argument.
class Ssse3Vectors {
 public:
  using Vector = __m128i;
  static constexpr std::size_t kWidth = 16;

  static Vector Zero() { return _mm_setzero_si128(); }
  static Vector Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
  static bool AnyHigh(Vector v) { return _mm_movemask_epi8(v) != 0; }
  // Any nonzero byte counts, whereas AnyHigh sees top bits only.
  static bool AnyError(Vector errors) { return _mm_movemask_epi8(_mm_cmpeq_epi8(errors, Zero())) != 0xFFFF; }
  static Vector Errors(Vector in, Vector previous) { return LookupErrors<Ssse3Vectors>(in, previous); }
  // Marks bytes from 0xC0 up with 0xFF, which is -1, so subtracting the marks from a byte counter
  // adds one for each.
  static Vector LeadMarks(Vector v) { return _mm_cmpeq_epi8(_mm_and_si128(v, Set(0xC0)), Set(0xC0)); }
  static Vector SubtractBytes(Vector a, Vector b) { return _mm_sub_epi8(a, b); }
  // Sums each half's eight bytes into a 64-bit lane, so byte counters must be added here before
  // they pass 255.
  static Vector AddByteSums(Vector sums, Vector v) { return _mm_add_epi64(sums, _mm_sad_epu8(v, Zero())); }
  static std::size_t Total(Vector sums) {
    std::uint64_t lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), sums);
    return static_cast<std::size_t>(lanes[0] + lanes[1]);
  }

  static Vector Table(const unsigned char (&entries)[16]) { return Load(entries); }
  static Vector Shuffle(Vector table, Vector indexes) { return _mm_shuffle_epi8(table, indexes); }
  // The shift works on 16-bit lanes, so the mask drops bits from the neighbouring byte: 0xE282
  // becomes 0x0E28, then 0x0E08.
  static Vector HighNibbles(Vector v) { return _mm_and_si128(_mm_srli_epi16(v, 4), Set(0x0F)); }
  static Vector LowNibbles(Vector v) { return _mm_and_si128(v, Set(0x0F)); }
  template <int kShift>
  static Vector Before(Vector in, Vector previous) {
    // Gives the bytes kShift places earlier in the text; for 1, the last byte of previous and then
    // the first 15 of in.
    return _mm_alignr_epi8(in, previous, 16 - kShift);
  }
  static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
  static Vector Xor(Vector a, Vector b) { return _mm_xor_si128(a, b); }
  // Stops at 0 instead of wrapping, so a lane is nonzero only where a exceeds b.
  static Vector SubtractSaturated(Vector a, Vector b) { return _mm_subs_epu8(a, b); }
  static Vector Set(int byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
};

}  // namespace

Utf8Prefix ValidUtf8PrefixSsse3(const unsigned char* text, std::size_t size) {
  return ValidPrefix<Ssse3Vectors>(text, size);
}

#endif
