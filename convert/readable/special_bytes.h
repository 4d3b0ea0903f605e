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
// Whether a linked scheme may end with the byte: 'p', 's' or 'o' in any
// case. Only a colon after one stops a run.
inline bool EndsScheme(unsigned char byte) {
  const unsigned folded = byte | 0x20u;
  return folded == 'p' || folded == 's' || folded == 'o';
}

// The special bytes among the kSpecialByteBlock at a block, one bit each,
// the first byte's lowest: those that stop a run, those escaped in it, and
// the line feeds and the carriage returns among the stops. before is the
// byte before the block, for a colon at its start.
inline constexpr std::size_t kSpecialByteBlock = 64;
struct SpecialBytes {
  std::uint64_t stops = 0;
  std::uint64_t escapes = 0;
  std::uint64_t lineFeeds = 0;
  std::uint64_t returns = 0;
};
SpecialBytes FindSpecialBytes(const unsigned char* block, unsigned char before, bool highBytes,
                              SpecialByteKernel kernel);
// The kernel's function, for a loop that calls it for every block.
using SpecialByteFinder = SpecialBytes (*)(const unsigned char* block, unsigned char before, bool highBytes);
SpecialByteFinder SpecialByteFinderOf(SpecialByteKernel kernel);

// The colons among colons that follow a byte among schemeEnds, or, for the
// first, the byte before them.
inline std::uint64_t SchemeColons(std::uint64_t colons, std::uint64_t schemeEnds, unsigned char before) {
  return colons & (schemeEnds << 1 | std::uint64_t{EndsScheme(before)});
}

SpecialBytes FindSpecialBytesScalar(const unsigned char* block, unsigned char before, bool highBytes);
#if defined(TESSARY_SSE2_KERNELS)
SpecialBytes FindSpecialBytesSse2(const unsigned char* block, unsigned char before, bool highBytes);
#endif
#if defined(TESSARY_X86_KERNELS)
SpecialBytes FindSpecialBytesAvx2(const unsigned char* block, unsigned char before, bool highBytes);
#endif
