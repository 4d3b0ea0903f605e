// The file operations whose form differs between Windows and POSIX: where a
// page goes and the temporary file it is written to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace file_system {

// The path's folder with its trailing separator; empty for a bare name.
std::string FolderPrefix(const std::string& path);

// The file a page written to destination replaces: on POSIX every symbolic
// link resolved, a dangling one to the file it names. Empty, with the
// system's reason, when the destination has no name or is not a regular
// file that may be written (a folder, a device, a read-only file).
std::string ReplacedFile(const std::string& destination, std::string& reason);

// Whether both paths name one existing file, however they are spelt or linked.
bool IsSameFile(const std::string& first, const std::string& second);

// A short name for a temporary file, recognisable as this program's.
std::string TemporaryName(unsigned attempt);

// The reason given for a destination that is a device, a pipe or a socket.
inline constexpr char kNotARegularFile[] = "Not a regular file";

// Whether a temporary file may be created without a name (Linux's O_TMPFILE),
// so that not even a killed program leaves it behind.
enum class Naming { UnnamedWherePossible, NamedOnly };

// A file written beside a target and then put in its place in one step.
// Until it is, an interrupt that ends the program removes it, and so does
// the destructor.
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
