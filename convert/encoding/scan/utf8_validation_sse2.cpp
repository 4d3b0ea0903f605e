// The SSE2 kernel of ValidUtf8Prefix. Without a byte shuffle each byte is
// classed by compares: where a lead byte asks for a continuation and where
// one stands, the bytes no character starts with, and the second bytes that
// E0, ED, F0 and F4 restrict.
#include "utf8_validation.h"

#if defined(TESSARY_SSE2_KERNELS)

#include "utf8_validation_loop.h"
#include "utf8_vectors_128.h"

namespace {

class Sse2Vectors : public Utf8Vectors128 {
 public:
  // Only the top bit of each byte counts.
  static bool AnyError(Vector errors) { return _mm_movemask_epi8(errors) != 0; }

  static Vector Errors(Vector in, Vector previous) {
    const Vector before1 = Before<1>(in, previous);
    // From 0x80 up where a lead byte one, two or three back asks for a
    // continuation here.
    const Vector wanted = Or(Or(AtLeast(before1, 0xC0), AtLeast(Before<2>(in, previous), 0xE0)),
                             AtLeast(Before<3>(in, previous), 0xF0));
    const Vector continuation = Below(in, 0xC0);
    Vector errors = _mm_xor_si128(wanted, continuation);
    // C0, C1 and F5 to FF start no character.
    errors = Or(errors, _mm_cmpeq_epi8(_mm_and_si128(in, Set(0xFE)), Set(0xC0)));
    errors = Or(errors, AtLeast(in, 0xF5));
    // No overlong form after E0 or F0, no surrogate after ED, nothing past
    // U+10FFFF after F4.
    const Vector belowA0 = Below(in, 0xA0), below90 = Below(in, 0x90);
    errors = Or(errors, _mm_and_si128(Is(before1, 0xE0), belowA0));
    errors = Or(errors, _mm_andnot_si128(belowA0, Is(before1, 0xED)));
    errors = Or(errors, _mm_and_si128(Is(before1, 0xF0), below90));
    return Or(errors, _mm_andnot_si128(below90, Is(before1, 0xF4)));
  }

 private:
  static Vector Is(Vector v, int byte) { return _mm_cmpeq_epi8(v, Set(byte)); }
  // The top bit set where v is at least limit, from 0x80 up.
  static Vector AtLeast(Vector v, int limit) { return _mm_subs_epu8(v, Set(limit - 0x80)); }
  // All bits set where v lies from 0x80 up to below limit.
  static Vector Below(Vector v, int limit) { return _mm_cmplt_epi8(v, Set(limit)); }
  template <int kShift>
  static Vector Before(Vector in, Vector previous) {
    return _mm_or_si128(_mm_slli_si128(in, kShift), _mm_srli_si128(previous, 16 - kShift));
  }
};

}  // namespace

Utf8Prefix ValidUtf8PrefixSse2(const unsigned char* text, std::size_t size) {
  return ValidPrefix<Sse2Vectors>(text, size);
}

#endif
