// The loops of the encoding scan and the UTF-16 decoder: a portable one and
// SIMD ones for x86 processors, chosen once for the processor. All give the
// same results; the portable one is the reference the others are tested on.
#pragma once

// Slowest first.
enum class EncodingKernel { Scalar, Sse2, Ssse3, Avx2 };

inline constexpr EncodingKernel kEncodingKernels[] = {EncodingKernel::Scalar, EncodingKernel::Sse2,
                                                      EncodingKernel::Ssse3, EncodingKernel::Avx2};

// The fastest kernel this build has on this processor.
EncodingKernel BestEncodingKernel();
bool EncodingKernelAvailable(EncodingKernel kernel);
const char* EncodingKernelName(EncodingKernel kernel);
