// The search for the bytes a readable page must look at, with a portable,
// an SSE2 and an AVX2 kernel that find the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "instruction_sets.h"

// Slowest first.
enum class SpecialByteKernel { Scalar, Sse2, Avx2 };

inline constexpr SpecialByteKernel kSpecialByteKernels[] = {SpecialByteKernel::Scalar, SpecialByteKernel::Sse2,
                                                            SpecialByteKernel::Avx2};

// The fastest kernel this build has on this processor.
SpecialByteKernel BestSpecialByteKernel();
bool SpecialByteKernelAvailable(SpecialByteKernel kernel);
const char* SpecialByteKernelName(SpecialByteKernel kernel);

// Whether the page looks at the byte: NUL, backspace, line feed, carriage
// return, escape, '&', ':', '<' and '>', and with highBytes every byte of
// 0x80 and up.
bool IsSpecialByte(unsigned char byte, bool highBytes);

// The special bytes among the kSpecialByteBlock at block, one bit each, the first
// byte's lowest.
inline constexpr std::size_t kSpecialByteBlock = 64;
std::uint64_t SpecialByteMask(const unsigned char* block, bool highBytes, SpecialByteKernel kernel);

// The first special byte in [from, end), or end.
const unsigned char* FindSpecialByte(const unsigned char* from, const unsigned char* end, bool highBytes,
                                     SpecialByteKernel kernel);

const unsigned char* FindSpecialByteScalar(const unsigned char* from, const unsigned char* end, bool highBytes);
std::uint64_t SpecialByteMaskScalar(const unsigned char* block, bool highBytes);
#if defined(TESSARY_SSE2_KERNELS)
const unsigned char* FindSpecialByteSse2(const unsigned char* from, const unsigned char* end, bool highBytes);
std::uint64_t SpecialByteMaskSse2(const unsigned char* block, bool highBytes);
#endif
#if defined(TESSARY_X86_KERNELS)
const unsigned char* FindSpecialByteAvx2(const unsigned char* from, const unsigned char* end, bool highBytes);
std::uint64_t SpecialByteMaskAvx2(const unsigned char* block, bool highBytes);
#endif
