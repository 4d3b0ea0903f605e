// The loops that write the converted text: a portable one and an SSE2 one.
// Both give the same bytes and the same progress reports.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/progress_tracker.h"
#include "convert/substitution_table.h"

enum class SubstitutionKernel { Scalar, Sse2 };

inline constexpr std::size_t kMaxSubstituteLength = 6;
// What a kernel may write past its output, in whole-register stores.
inline constexpr std::size_t kOutputPadding = 64;

// The fastest kernel this build has.
SubstitutionKernel BestSubstitutionKernel();
bool KernelAvailable(SubstitutionKernel kernel);

// Writes the converted form of the piece text[0, size) to out, which has
// room for kMaxSubstituteLength bytes per source byte plus kOutputPadding;
// gives how many bytes of it are the output. Reads nothing past the piece.
std::size_t WriteConverted(const unsigned char* text, std::size_t size, char* out, const SubstitutionTable& table,
                           ProgressTracker& progress, SubstitutionKernel kernel);

// The portable loop from sourceIndex on; out continues the output whose
// first byte is at outBase. Returns the end of what it wrote.
char* WriteConvertedScalar(const unsigned char* text, std::size_t sourceIndex, std::size_t size, char* outBase,
                           char* out, const SubstitutionTable& table, ProgressTracker& progress);

#if defined(__SSE2__)
char* WriteConvertedSse2(const unsigned char* text, std::size_t size, char* out, const SubstitutionTable& table,
                         ProgressTracker& progress);
#endif
