// A file written beside a target and then put in its place in one step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "page_target.h"

namespace file_system {

// Whether a temporary file may be created without a name (Linux's O_TMPFILE),
// so that not even a killed program leaves it behind.
enum class Naming { UnnamedWherePossible, NamedOnly };

// Until it is in place, an interrupt that ends the program removes it, and
// so does the destructor. Its target must outlive it.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates the file in the target's folder with no access for others.
  // One that replaces a file then gets that file's mode, access list and
  // extended attributes, and no others (and, where the process may, its
  // owner and group); a new one keeps what a plain creation there gives.
  bool Create(const PageTarget& target, Naming naming, std::string& reason);
  bool Write(const char* data, std::size_t size, std::string& reason);
  // Takes back everything written: the next write is at the file's start.
  bool Empty(std::string& reason);
  // Flushes the file to stable storage and moves it over the target. A
  // flush of the folder that cannot be done once the file is in place is
  // no failure: caveat gets the system's reason.
  bool MoveOver(const PageTarget& target, std::string& caveat, std::string& reason);

 private:
  void Discard();

  std::intptr_t handle_ = -1;  // a descriptor or a HANDLE; -1: none
  std::intptr_t folder_ = -1;  // the target's folder, where name_ is (POSIX)
  std::filesystem::path name_;  // empty while the file has no name
};

}  // namespace file_system
