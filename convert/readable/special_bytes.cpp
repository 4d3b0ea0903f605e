/*
 * Chooses the kernel that searches blocks for special bytes, and holds the portable one.
 * Availability and the best choice both rest on NeededSet, which ties each kernel to the
 * instructions it runs on. SpecialByteFinderOf turns a kernel into a function pointer, so a loop
 * can choose once and then call it for each block. The scalar finder decides byte by byte with the
 * shared predicates.
 */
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
  // The static is set on the first call, so later calls reuse the choice.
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

bool IsEscapedByte(unsigned char byte) { return byte == '&' || byte == '<' || byte == '>'; }

SpecialBytes FindSpecialBytesScalar(const unsigned char* block, unsigned char before, bool highBytes) {
  SpecialBytes found;
  for (std::size_t k = 0; k < kSpecialByteBlock; ++k) {
    const std::uint64_t bit = std::uint64_t{1} << k;
    // The first byte has no neighbour in the block, so before stands in: a block starting with ':'
    // after "http" still gets its stop.
    const unsigned char previous = k == 0 ? before : block[k - 1];
    if (block[k] == '\n') found.lineFeeds |= bit;
    if (block[k] == '\r') found.returns |= bit;
    if (IsEscapedByte(block[k])) {
      found.escapes |= bit;
    } else if (block[k] == ':' ? EndsScheme(previous) : IsSpecialByte(block[k], highBytes)) {
      found.stops |= bit;
    }
  }
  return found;
}

SpecialByteFinder SpecialByteFinderOf(SpecialByteKernel kernel) {
  switch (kernel) {
#if defined(TESSARY_X86_KERNELS)
    case SpecialByteKernel::Avx2: return FindSpecialBytesAvx2;
#endif
#if defined(TESSARY_SSE2_KERNELS)
    case SpecialByteKernel::Sse2: return FindSpecialBytesSse2;
#endif
    // A kernel not built in falls back to scalar; the processor is not asked here.
    default: return FindSpecialBytesScalar;
  }
}

SpecialBytes FindSpecialBytes(const unsigned char* block, unsigned char before, bool highBytes,
                              SpecialByteKernel kernel) {
  return SpecialByteFinderOf(kernel)(block, before, highBytes);
}
