// Points in a page's writing where a test may act, as a rival user or a
// signal could.
#pragma once

namespace file_system {

enum class FileStep {
  DestinationChecked,  // the system has said what is at the destination; nothing is done about it yet
  TemporaryCreated,    // the temporary file exists, not yet known to the interrupt clean-up
  TemporaryNamed,      // an unnamed temporary file has just been given a name
};

// Called at each step; null outside tests.
inline void (*onFileStep)(FileStep step) = nullptr;

inline void ReachStep(FileStep step) {
  if (onFileStep) onFileStep(step);
}

}  // namespace file_system
