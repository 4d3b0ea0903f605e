// A source text read piece by piece, once or twice: to learn what it
// holds, and to convert it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the file system says a source is. The same after the last reading
// as before the first: nobody wrote to it meanwhile (as far as the file
// system's clock tells).
struct SourceIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;  // the inode or file index
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // times in the system's own units
  std::int64_t changed = 0;
  bool operator==(const SourceIdentity&) const = default;
};

class SourceStream {
 public:
  virtual ~SourceStream() = default;

  // Fills up to size bytes of buffer and sets got, 0 at the end; false, with
  // the system's reason, when reading failed.
  virtual bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) = 0;
  // Back to the first byte.
  virtual bool Rewind(std::string& reason) = 0;
  // What the source is now; false, with the system's reason, when the
  // system cannot say.
  virtual bool Identify(SourceIdentity& identity, std::string& reason) = 0;
};
