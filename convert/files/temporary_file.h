// A file written beside a target and then put in its place in one step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace file_system {

// Whether a temporary file may be created without a name (Linux's O_TMPFILE),
// so that not even a killed program leaves it behind.
enum class Naming { UnnamedWherePossible, NamedOnly };

// Until it is in place, an interrupt that ends the program removes it, and
// so does the destructor.
class TemporaryFile {
 public:
  TemporaryFile() = default;
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // Creates the file in target's folder with no access for others, then
  // gives it the target's mode and extended attributes (and, where the
  // process may, its owner and group), or for a new target the mode a plain
  // creation would give.
  bool Create(const std::string& target, Naming naming, std::string& reason);
  bool Write(const char* data, std::size_t size, std::string& reason);
  // Flushes the file to stable storage and moves it over target.
  bool MoveOver(const std::string& target, std::string& reason);

 private:
  void Discard();

  std::intptr_t handle_ = -1;  // a descriptor or a HANDLE; -1: none
  std::filesystem::path name_;  // empty while the file has no name
};

}  // namespace file_system
