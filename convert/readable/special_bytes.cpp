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
