// The SSSE3 kernel of ValidUtf8Prefix: 16 bytes checked by table lookups.
// This file alone is compiled for SSSE3; it runs only where the processor
// has it.
#include "utf8_validation.h"

#if defined(__SSSE3__)

#include <tmmintrin.h>

#include "utf8_validation_loop.h"
#include "utf8_vectors_128.h"

namespace {

class Ssse3Vectors : public Utf8Vectors128 {
 public:
  static bool AnyError(Vector errors) { return _mm_movemask_epi8(_mm_cmpeq_epi8(errors, Zero())) != 0xFFFF; }
  static Vector Errors(Vector in, Vector previous) { return LookupErrors<Ssse3Vectors>(in, previous); }
  static Vector Table(const unsigned char (&entries)[16]) { return Load(entries); }
  static Vector Shuffle(Vector table, Vector indexes) { return _mm_shuffle_epi8(table, indexes); }
  static Vector HighNibbles(Vector v) { return _mm_and_si128(_mm_srli_epi16(v, 4), Set(0x0F)); }
  static Vector LowNibbles(Vector v) { return _mm_and_si128(v, Set(0x0F)); }
  template <int kShift>
  static Vector Before(Vector in, Vector previous) {
    return _mm_alignr_epi8(in, previous, 16 - kShift);
  }
  static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
  static Vector Xor(Vector a, Vector b) { return _mm_xor_si128(a, b); }
  static Vector SubtractSaturated(Vector a, Vector b) { return _mm_subs_epu8(a, b); }
};

}  // namespace

Utf8Prefix ValidUtf8PrefixSsse3(const unsigned char* text, std::size_t size) {
  return ValidPrefix<Ssse3Vectors>(text, size);
}

#endif
