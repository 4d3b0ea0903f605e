// The loops that write the converted text: a portable one and an SSE2 one.
// Both give the same bytes and the same progress reports.
#pragma once

#include <cstddef>
#include <cstdint>

#include "convert/progress_tracker.h"
#include "convert/substitution_table.h"

enum class SubstitutionKernel { Scalar, Sse2 };

// The fastest kernel this build has.
SubstitutionKernel BestSubstitutionKernel();
bool KernelAvailable(SubstitutionKernel kernel);

// Bytes the text grows by when converted with the table; 64 bits, since a
// text of nearly every byte special grows sixfold.
std::uint64_t ConvertedGrowth(const unsigned char* text, std::size_t size, const SubstitutionTable& table,
                            SubstitutionKernel kernel);

// Writes the converted form of text[0, size) to out, whose outSize is
// size + ConvertedGrowth(...).
void WriteConverted(const unsigned char* text, std::size_t size, char* out, std::size_t outSize,
                    const SubstitutionTable& table, ProgressTracker& progress, SubstitutionKernel kernel);

// The portable loop from sourceIndex on; out continues the output whose
// first byte is at outBase. Returns the end of what it wrote.
char* WriteConvertedScalar(const unsigned char* text, std::size_t sourceIndex, std::size_t size, char* outBase,
                           char* out, const SubstitutionTable& table, ProgressTracker& progress);
std::uint64_t ConvertedGrowthScalar(const unsigned char* text, std::size_t size, const SubstitutionTable& table);

#if defined(__SSE2__)
void WriteConvertedSse2(const unsigned char* text, std::size_t size, char* out, std::size_t outSize,
                        const SubstitutionTable& table, ProgressTracker& progress);
std::uint64_t ConvertedGrowthSse2(const unsigned char* text, std::size_t size, const SubstitutionTable& table);
#endif
