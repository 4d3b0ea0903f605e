// What the system says the processor has, asked without the compiler's
// help, for the tests of the processor's features.
#pragma once

// Whether the system lists the feature (as Linux names it: "ssse3",
// "avx2") for this processor.
bool SystemListsFeature(const char* feature);
