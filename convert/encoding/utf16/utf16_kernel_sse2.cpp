// The SSE2 kernel of ConvertUtf16Units: the UTF-8 forms of a block are
// worked out in registers and stored one code unit at a time, each store
// of four bytes moved on by its form's length.
#include "utf16_kernels.h"

#if defined(TESSARY_SSE2_KERNELS)

#include <cstring>

#include "utf16_kernel_loop.h"

namespace {

class Sse2Units {
 public:
  static char* Write(__m128i units, char* out) {
    alignas(16) std::uint32_t words[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(words), WithLength(_mm_unpacklo_epi16(units, _mm_setzero_si128())));
    _mm_store_si128(reinterpret_cast<__m128i*>(words + 4),
                    WithLength(_mm_unpackhi_epi16(units, _mm_setzero_si128())));
    for (const std::uint32_t word : words) {
      std::memcpy(out, &word, sizeof word);
      out += word >> 24;
    }
    return out;
  }

 private:
  // The forms with their length in the top byte, which the next store
  // overwrites.
  static __m128i WithLength(__m128i points) {
    const Utf8Words words = Utf8WordsOf(points);
    const __m128i length = _mm_add_epi32(_mm_add_epi32(words.ascii, words.short_), Set32(3));
    return _mm_or_si128(words.bytes, _mm_slli_epi32(length, 24));
  }
};

}  // namespace

Utf16Run ConvertUtf16UnitsSse2(const unsigned char* units, std::size_t size, bool bigEndian, char* out) {
  return ConvertUnits<Sse2Units>(units, size, bigEndian, out);
}

#endif
