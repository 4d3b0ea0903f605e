/*
 * Ties each kernel to the instruction set it needs, so that the availability check and the choice
 * of the fastest kernel rest on the same mapping.
 */
#include "encoding_kernels.h"

#include "instruction_sets.h"

namespace {

InstructionSet NeededSet(EncodingKernel kernel) {
  switch (kernel) {
    case EncodingKernel::Scalar: return InstructionSet::None;
    case EncodingKernel::Sse2: return InstructionSet::Sse2;
    case EncodingKernel::Ssse3: return InstructionSet::Ssse3;
    case EncodingKernel::Avx2: return InstructionSet::Avx2;
  }
  return InstructionSet::None;
}

}  // namespace

bool EncodingKernelAvailable(EncodingKernel kernel) { return InstructionSetRuns(NeededSet(kernel)); }

EncodingKernel BestEncodingKernel() {
  // Initialised on the first call, once even when several threads make it; later calls return the
  // stored choice.
  static const EncodingKernel best = FastestKernel(kEncodingKernels, NeededSet);
  return best;
}

const char* EncodingKernelName(EncodingKernel kernel) {
  switch (kernel) {
    case EncodingKernel::Scalar: return "scalar";
    case EncodingKernel::Sse2: return "sse2";
    case EncodingKernel::Ssse3: return "ssse3";
    case EncodingKernel::Avx2: return "avx2";
  }
  return "";
}
