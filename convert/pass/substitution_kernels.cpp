/*
 * Routes a piece of text to the loop that converts it and holds the portable loop, which also
 * finishes the tail the block kernels leave. Each loop returns the end of its output, from which
 * the dispatcher gets the length. Progress must be started for the piece before a loop asks for
 * the next tested offset.
 */
#include "substitution_kernels.h"

#include <cstring>

namespace {

InstructionSet NeededSet(SubstitutionKernel kernel) {
  switch (kernel) {
    case SubstitutionKernel::Scalar: return InstructionSet::None;
    case SubstitutionKernel::Sse2: return InstructionSet::Sse2;
    case SubstitutionKernel::Avx2: return InstructionSet::Avx2;
  }
  return InstructionSet::None;
}

}  // namespace

bool KernelAvailable(SubstitutionKernel kernel) { return InstructionSetRuns(NeededSet(kernel)); }

SubstitutionKernel BestSubstitutionKernel() {
  static const SubstitutionKernel best = FastestKernel(kSubstitutionKernels, NeededSet);
  return best;
}

const char* KernelName(SubstitutionKernel kernel) {
  switch (kernel) {
    case SubstitutionKernel::Scalar: return "scalar";
    case SubstitutionKernel::Sse2: return "sse2";
    case SubstitutionKernel::Avx2: return "avx2";
  }
  return "";
}

std::size_t WriteConverted(const unsigned char* text, std::size_t size, unsigned char previous, char* out,
                           const SubstitutionTable& table, ProgressTracker& progress, SubstitutionKernel kernel) {
  progress.StartPiece(kMaxSubstituteLength * size);
  if (table.ruleCount == 0) {
    // Output offsets equal source offsets: every test falls on a byte's end.
    while (progress.NextTest() < size) progress.TestAt(progress.NextTest());
    // memcpy must not be given a null pointer, even for zero bytes.
    if (size != 0) std::memcpy(out, text, size);
    return size;
  }
  char* end = nullptr;
  switch (kernel) {
#if defined(TESSARY_X86_KERNELS)
    case SubstitutionKernel::Avx2: end = WriteConvertedAvx2(text, size, previous, out, table, progress); break;
#endif
#if defined(TESSARY_SSE2_KERNELS)
    case SubstitutionKernel::Sse2: end = WriteConvertedSse2(text, size, previous, out, table, progress); break;
#endif
    // Also taken when the requested kernel is not compiled into this build.
    default: end = WriteConvertedScalar(text, 0, size, previous, out, out, table, progress); break;
  }
  return static_cast<std::size_t>(end - out);
}

char* WriteConvertedScalar(const unsigned char* text, std::size_t from, std::size_t size, unsigned char previous,
                           char* outBase, char* out, const SubstitutionTable& table, ProgressTracker& progress) {
  // Tested offsets count from the piece's first output byte, so outBase is used: out may already
  // be further on.
  char* nextTest = outBase + progress.NextTest();
  for (std::size_t i = from; i < size; ++i) {
    const unsigned char byte = text[i];
    const std::size_t entry = byte == '\n' && previous == '\r' ? kLineFeedAfterReturn : byte;
    previous = byte;
    // Copies all 8 bytes but advances by the length alone: "&lt;" moves out by 4, and the next
    // entry overwrites the other 4. After the last byte the excess falls in kOutputPadding.
    std::memcpy(out, table.output[entry], sizeof table.output[entry]);
    out += table.length[entry];
    // The last byte written for this source byte reached the tested offset.
    if (out > nextTest) {
      // A 6-byte substitute at offset 10 ends on 15: a test due at 15 runs, one due at 12 is
      // skipped.
      nextTest += out - 1 == nextTest ? progress.TestAt(i) : progress.Skip();
    }
  }
  return out;
}
