/*
 * Picks a conversion loop for the processor and runs it over one piece of text. WriteConverted
 * first gives the tracker the piece's output limit, then copies the text straight through when no
 * rule is on, or hands it to a kernel. The scalar loop is the fallback and also finishes the tail
 * the block kernels leave, so it can start mid-piece.
 */
#include "substitution_kernels.h"

#include <cstring>

bool KernelAvailable(SubstitutionKernel kernel) {
  switch (kernel) {
    case SubstitutionKernel::Scalar: return true;
#if defined(__SSE2__)
    case SubstitutionKernel::Sse2: return true;
#endif
#if defined(TESSARY_AVX2_KERNEL)
    case SubstitutionKernel::Avx2: __builtin_cpu_init(); return __builtin_cpu_supports("avx2");
#endif
    default: return false;
  }
  return false;
}

SubstitutionKernel BestSubstitutionKernel() {
  // Worked out on the first call and kept, so the processor is asked only once.
  static const SubstitutionKernel best = KernelAvailable(SubstitutionKernel::Avx2)   ? SubstitutionKernel::Avx2
                                         : KernelAvailable(SubstitutionKernel::Sse2) ? SubstitutionKernel::Sse2
                                                                                     : SubstitutionKernel::Scalar;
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
    // An empty piece may come with null pointers, which memcpy must not get even for zero bytes.
    if (size != 0) std::memcpy(out, text, size);
    return size;
  }
  char* end = nullptr;
  switch (kernel) {
#if defined(TESSARY_AVX2_KERNEL)
    case SubstitutionKernel::Avx2: end = WriteConvertedAvx2(text, size, previous, out, table, progress); break;
#endif
#if defined(__SSE2__)
    case SubstitutionKernel::Sse2: end = WriteConvertedSse2(text, size, previous, out, table, progress); break;
#endif
    default: end = WriteConvertedScalar(text, 0, size, previous, out, out, table, progress); break;
  }
  return static_cast<std::size_t>(end - out);
}

char* WriteConvertedScalar(const unsigned char* text, std::size_t from, std::size_t size, unsigned char previous,
                           char* outBase, char* out, const SubstitutionTable& table, ProgressTracker& progress) {
  char* nextTest = outBase + progress.NextTest();
  for (std::size_t i = from; i < size; ++i) {
    const unsigned char byte = text[i];
    const std::size_t entry = byte == '\n' && previous == '\r' ? kLineFeedAfterReturn : byte;
    previous = byte;
    // Copies the whole fixed-size entry, but out advances by its length only, so the next entry
    // overwrites the excess.
    std::memcpy(out, table.output[entry], sizeof table.output[entry]);
    out += table.length[entry];
    // The last byte written for this source byte reached the tested offset.
    if (out > nextTest) {
      // With the test at offset 101 and output from 99, a 3-byte substitute ends on 101 and is
      // tested; a 6-byte one ends on 104 and skips it.
      nextTest += out - 1 == nextTest ? progress.TestAt(i) : progress.Skip();
    }
  }
  return out;
}
