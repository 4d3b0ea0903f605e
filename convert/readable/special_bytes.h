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
// Whether it is one of the special bytes written escaped within a run of
// text ('&', '<' and '>'); the others stop the run.
bool IsEscapedByte(unsigned char byte);

// The special bytes among the kSpecialByteBlock at a block, one bit each,
// the first byte's lowest: those that stop a run, and those escaped in it.
inline constexpr std::size_t kSpecialByteBlock = 64;
struct SpecialBytes {
  std::uint64_t stops = 0;
  std::uint64_t escapes = 0;
};
SpecialBytes FindSpecialBytes(const unsigned char* block, bool highBytes, SpecialByteKernel kernel);

SpecialBytes FindSpecialBytesScalar(const unsigned char* block, bool highBytes);
#if defined(TESSARY_SSE2_KERNELS)
SpecialBytes FindSpecialBytesSse2(const unsigned char* block, bool highBytes);
#endif
#if defined(TESSARY_X86_KERNELS)
SpecialBytes FindSpecialBytesAvx2(const unsigned char* block, bool highBytes);
#endif
