#include "special_bytes.h"

namespace {

InstructionSet NeededSet(SpecialByteKernel kernel) {
  switch (kernel) {
    case SpecialByteKernel::Scalar: return InstructionSet::None;
    case SpecialByteKernel::Sse2: return InstructionSet::Sse2;
    case SpecialByteKernel::Avx2: return InstructionSet::Avx2;
  }
  return InstructionSet::None;
}

}  // namespace

bool SpecialByteKernelAvailable(SpecialByteKernel kernel) { return InstructionSetRuns(NeededSet(kernel)); }

SpecialByteKernel BestSpecialByteKernel() {
  static const SpecialByteKernel best = FastestKernel(kSpecialByteKernels, NeededSet);
  return best;
}

const char* SpecialByteKernelName(SpecialByteKernel kernel) {
  switch (kernel) {
    case SpecialByteKernel::Scalar: return "scalar";
    case SpecialByteKernel::Sse2: return "sse2";
    case SpecialByteKernel::Avx2: return "avx2";
  }
  return "";
}

bool IsSpecialByte(unsigned char byte, bool highBytes) {
  switch (byte) {
    case 0x00: case 0x08: case '\n': case '\r': case 0x1B: case '&': case ':': case '<': case '>': return true;
    default: return highBytes && byte >= 0x80;
  }
}

const unsigned char* FindSpecialByteScalar(const unsigned char* from, const unsigned char* end, bool highBytes) {
  while (from != end && !IsSpecialByte(*from, highBytes)) ++from;
  return from;
}

std::uint64_t SpecialByteMaskScalar(const unsigned char* block, bool highBytes) {
  std::uint64_t mask = 0;
  for (std::size_t k = 0; k < kSpecialByteBlock; ++k) {
    if (IsSpecialByte(block[k], highBytes)) mask |= std::uint64_t{1} << k;
  }
  return mask;
}

std::uint64_t SpecialByteMask(const unsigned char* block, bool highBytes, SpecialByteKernel kernel) {
  switch (kernel) {
#if defined(TESSARY_X86_KERNELS)
    case SpecialByteKernel::Avx2: return SpecialByteMaskAvx2(block, highBytes);
#endif
#if defined(TESSARY_SSE2_KERNELS)
    case SpecialByteKernel::Sse2: return SpecialByteMaskSse2(block, highBytes);
#endif
    default: return SpecialByteMaskScalar(block, highBytes);
  }
}

const unsigned char* FindSpecialByte(const unsigned char* from, const unsigned char* end, bool highBytes,
                                     SpecialByteKernel kernel) {
  switch (kernel) {
#if defined(TESSARY_X86_KERNELS)
    case SpecialByteKernel::Avx2: return FindSpecialByteAvx2(from, end, highBytes);
#endif
#if defined(TESSARY_SSE2_KERNELS)
    case SpecialByteKernel::Sse2: return FindSpecialByteSse2(from, end, highBytes);
#endif
    default: return FindSpecialByteScalar(from, end, highBytes);
  }
}
