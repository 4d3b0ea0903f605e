// What the SSE2 and SSSE3 kernels of ValidUtf8Prefix share: 16-byte
// vectors and the SSE2 operations on them. Each kernel's file is compiled
// for its own instructions, so each keeps a copy of its own (an unnamed
// namespace): the linker must never hand the SSE2 kernel a copy built with
// SSSE3.
#pragma once

#include <emmintrin.h>

#include <cstddef>
#include <cstdint>

namespace {

struct Utf8Vectors128 {
  using Vector = __m128i;
  static constexpr std::size_t kWidth = 16;

  static Vector Zero() { return _mm_setzero_si128(); }
  static Vector Set(int byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
  static Vector Load(const unsigned char* at) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at)); }
  static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
  static bool AnyHigh(Vector v) { return _mm_movemask_epi8(v) != 0; }
  static Vector LeadMarks(Vector v) { return _mm_cmpeq_epi8(_mm_and_si128(v, Set(0xC0)), Set(0xC0)); }
  static Vector SubtractBytes(Vector a, Vector b) { return _mm_sub_epi8(a, b); }
  static Vector AddByteSums(Vector sums, Vector v) { return _mm_add_epi64(sums, _mm_sad_epu8(v, Zero())); }
  static std::size_t Total(Vector sums) {
    std::uint64_t lanes[2];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lanes), sums);
    return static_cast<std::size_t>(lanes[0] + lanes[1]);
  }
};

}  // namespace
