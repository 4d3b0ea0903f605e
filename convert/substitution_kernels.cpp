/*
 * Writes a piece's converted form through the table and tells the progress tracker where tested
 * output offsets fall. WriteConverted copies the piece directly when no rule is on and otherwise
 * hands it to the requested kernel; the build decides whether SSE2 is among them.
 */
#include "convert/substitution_kernels.h"

#include <cstring>

SubstitutionKernel BestSubstitutionKernel() {
#if defined(__SSE2__)
  return SubstitutionKernel::Sse2;
#else
  return SubstitutionKernel::Scalar;
#endif
}

bool KernelAvailable(SubstitutionKernel kernel) {
#if defined(__SSE2__)
  (void)kernel;
  return true;
#else
  return kernel == SubstitutionKernel::Scalar;
#endif
}

std::size_t WriteConverted(const unsigned char* text, std::size_t size, char* out, const SubstitutionTable& table,
                           ProgressTracker& progress, SubstitutionKernel kernel) {
  if (table.ruleCount == 0) {
    // Output offsets equal source offsets: every multiple of 101 is tested.
    while (progress.NextTest() < size) progress.TestAt(progress.NextTest());
    // An empty piece may come with null pointers, which memcpy must not be given even for a size
    // of 0.
    if (size != 0) std::memcpy(out, text, size);
    return size;
  }
#if defined(__SSE2__)
  if (kernel == SubstitutionKernel::Sse2) return static_cast<std::size_t>(WriteConvertedSse2(text, size, out, table, progress) - out);
#endif
  (void)kernel;
  return static_cast<std::size_t>(WriteConvertedScalar(text, 0, size, out, out, table, progress) - out);
}

char* WriteConvertedScalar(const unsigned char* text, std::size_t sourceIndex, std::size_t size, char* outBase,
                           char* out, const SubstitutionTable& table, ProgressTracker& progress) {
  for (std::size_t i = sourceIndex; i < size; ++i) {
    const unsigned char byte = text[i];
    const std::size_t length = table.length[byte];
    std::memcpy(out, table.output[byte].data(), length);
    out += length;
    const std::size_t last = static_cast<std::size_t>(out - outBase) - 1;
    // One check per source byte is enough, since a substitute is far shorter than the 101 bytes
    // between tests. With the test at offset 101, a 6-byte substitute starting at 96 ends on 101
    // and is tested; one starting at 98 ends on 103, so the test is skipped.
    if (last >= progress.NextTest()) {
      if (last == progress.NextTest()) {
        progress.TestAt(i);
      } else {
        progress.Skip();
      }
    }
  }
  return out;
}
