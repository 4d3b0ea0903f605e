// The loops that write the converted text: a portable one, an SSE2 one and
// an AVX2 one. All give the same bytes and the same progress reports.
#pragma once

#include <cstddef>

#include "instruction_sets.h"
#include "progress_tracker.h"
#include "substitution_table.h"

// Slowest first.
enum class SubstitutionKernel { Scalar, Sse2, Avx2 };

inline constexpr SubstitutionKernel kSubstitutionKernels[] = {SubstitutionKernel::Scalar, SubstitutionKernel::Sse2,
                                                              SubstitutionKernel::Avx2};

// The fastest kernel this build has on this processor.
SubstitutionKernel BestSubstitutionKernel();
bool KernelAvailable(SubstitutionKernel kernel);
const char* KernelName(SubstitutionKernel kernel);

inline constexpr std::size_t kMaxSubstituteLength = 6;
// What a kernel may write past its output, in whole-register stores.
inline constexpr std::size_t kOutputPadding = 64;

// Writes the converted form of the piece text[0, size) to out, which has
// room for kMaxSubstituteLength bytes per source byte plus kOutputPadding;
// gives how many bytes of it are the output. previous is the byte before
// the piece, 0 at the text's start. Reads nothing outside the piece.
std::size_t WriteConverted(const unsigned char* text, std::size_t size, unsigned char previous, char* out,
                           const SubstitutionTable& table, ProgressTracker& progress, SubstitutionKernel kernel);

// The portable loop from text[from] on, previous being the byte before it;
// out continues the output whose first byte is at outBase. Returns the end
// of what it wrote.
char* WriteConvertedScalar(const unsigned char* text, std::size_t from, std::size_t size, unsigned char previous,
                           char* outBase, char* out, const SubstitutionTable& table, ProgressTracker& progress);

#if defined(TESSARY_SSE2_KERNELS)
char* WriteConvertedSse2(const unsigned char* text, std::size_t size, unsigned char previous, char* out,
                         const SubstitutionTable& table, ProgressTracker& progress);
#endif
#if defined(TESSARY_X86_KERNELS)
char* WriteConvertedAvx2(const unsigned char* text, std::size_t size, unsigned char previous, char* out,
                         const SubstitutionTable& table, ProgressTracker& progress);
#endif
