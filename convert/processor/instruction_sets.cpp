#include "instruction_sets.h"

namespace {

struct Features {
  bool ssse3 = false;
  bool avx2 = false;
};

const Features& ProcessorFeatures() {
  static const Features features = [] {
    Features asked;
#if defined(TESSARY_X86_KERNELS)
    // AVX2 counts only where the system saves its registers too, which
    // the compiler's check includes.
    __builtin_cpu_init();
    asked.ssse3 = __builtin_cpu_supports("ssse3");
    asked.avx2 = __builtin_cpu_supports("avx2");
#endif
    return asked;
  }();
  return features;
}

}  // namespace

bool InstructionSetRuns(InstructionSet set) {
  switch (set) {
    case InstructionSet::None: return true;
#if defined(TESSARY_SSE2_KERNELS)
    case InstructionSet::Sse2: return true;
#endif
    case InstructionSet::Ssse3: return ProcessorFeatures().ssse3;
    case InstructionSet::Avx2: return ProcessorFeatures().avx2;
    default: return false;
  }
}
