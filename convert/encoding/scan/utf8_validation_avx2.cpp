// The AVX2 kernel of ValidUtf8Prefix: 32 bytes checked by table lookups,
// the shuffles working on each 16-byte half. This file alone is compiled
// for AVX2; it runs only where the processor has it.
#include "utf8_validation.h"

#include <cstdint>

#if defined(__AVX2__)

#include <immintrin.h>

#include "utf8_validation_loop.h"

namespace {

class Avx2Vectors {
 public:
  using Vector = __m256i;
  static constexpr std::size_t kWidth = 32;

  static Vector Zero() { return _mm256_setzero_si256(); }
  static Vector Load(const unsigned char* at) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
  }
  static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
  static bool AnyHigh(Vector v) { return _mm256_movemask_epi8(v) != 0; }
  static bool AnyError(Vector errors) { return !_mm256_testz_si256(errors, errors); }
  static Vector Errors(Vector in, Vector previous) { return LookupErrors<Avx2Vectors>(in, previous); }
  static Vector LeadMarks(Vector v) { return _mm256_cmpeq_epi8(_mm256_and_si256(v, Set(0xC0)), Set(0xC0)); }
  static Vector SubtractBytes(Vector a, Vector b) { return _mm256_sub_epi8(a, b); }
  static Vector AddByteSums(Vector sums, Vector v) { return _mm256_add_epi64(sums, _mm256_sad_epu8(v, Zero())); }
  static std::size_t Total(Vector sums) {
    std::uint64_t lanes[4];
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), sums);
    return static_cast<std::size_t>(lanes[0] + lanes[1] + lanes[2] + lanes[3]);
  }

  static Vector Table(const unsigned char (&entries)[16]) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(entries)));
  }
  static Vector Shuffle(Vector table, Vector indexes) { return _mm256_shuffle_epi8(table, indexes); }
  static Vector HighNibbles(Vector v) { return _mm256_and_si256(_mm256_srli_epi16(v, 4), Set(0x0F)); }
  static Vector LowNibbles(Vector v) { return _mm256_and_si256(v, Set(0x0F)); }
  // The byte shift works within halves: the lower half takes its front
  // from the upper half of previous.
  template <int kShift>
  static Vector Before(Vector in, Vector previous) {
    return _mm256_alignr_epi8(in, _mm256_permute2x128_si256(previous, in, 0x21), 16 - kShift);
  }
  static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
  static Vector Xor(Vector a, Vector b) { return _mm256_xor_si256(a, b); }
  static Vector SubtractSaturated(Vector a, Vector b) { return _mm256_subs_epu8(a, b); }
  static Vector Set(int byte) { return _mm256_set1_epi8(static_cast<char>(byte)); }
};

}  // namespace

Utf8Prefix ValidUtf8PrefixAvx2(const unsigned char* text, std::size_t size) {
  return ValidPrefix<Avx2Vectors>(text, size);
}

#endif
