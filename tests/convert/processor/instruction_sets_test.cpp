#include "instruction_sets.h"

#include <gtest/gtest.h>

#include "system_features.h"

namespace {

// Every processor the builds run on has SSE2 (WebAssembly maps it onto its
// own SIMD); the later sets run where the system says the processor has
// them, and in WebAssembly never.
TEST(InstructionSets, RunWhereTheSystemSaysTheProcessorHasThem) {
  EXPECT_TRUE(InstructionSetRuns(InstructionSet::None));
  EXPECT_TRUE(InstructionSetRuns(InstructionSet::Sse2));
  const struct {
    InstructionSet set;
    const char* feature;
  } later[] = {{InstructionSet::Ssse3, "ssse3"}, {InstructionSet::Avx2, "avx2"}};
  for (const auto& set : later) {
#if defined(__EMSCRIPTEN__)
    const bool expected = false;
#else
    const bool expected = SystemListsFeature(set.feature);
#endif
    EXPECT_EQ(InstructionSetRuns(set.set), expected) << set.feature;
  }
}

// A family's fastest kernel is the last of its list whose set runs here.
TEST(InstructionSets, FastestKernelIsTheLastThatRuns) {
  enum class Kernel { Portable, Sse2, Avx2, Ssse3AfterAvx2 };
  const auto needs = [](Kernel kernel) {
    switch (kernel) {
      case Kernel::Portable: return InstructionSet::None;
      case Kernel::Sse2: return InstructionSet::Sse2;
      case Kernel::Avx2: return InstructionSet::Avx2;
      case Kernel::Ssse3AfterAvx2: return InstructionSet::Ssse3;
    }
    return InstructionSet::None;
  };
  const Kernel portable[] = {Kernel::Portable};
  EXPECT_EQ(FastestKernel(portable, needs), Kernel::Portable);
  const Kernel withAvx2[] = {Kernel::Portable, Kernel::Sse2, Kernel::Avx2};
  const Kernel fastest = InstructionSetRuns(InstructionSet::Avx2) ? Kernel::Avx2 : Kernel::Sse2;
  EXPECT_EQ(FastestKernel(withAvx2, needs), fastest);
  const Kernel lastSsse3[] = {Kernel::Portable, Kernel::Avx2, Kernel::Ssse3AfterAvx2};
  const Kernel last = InstructionSetRuns(InstructionSet::Ssse3) ? Kernel::Ssse3AfterAvx2
                      : InstructionSetRuns(InstructionSet::Avx2) ? Kernel::Avx2
                                                                 : Kernel::Portable;
  EXPECT_EQ(FastestKernel(lastSsse3, needs), last);
}

}  // namespace
