// A source text read piece by piece, twice: once to learn what it holds,
// once to convert it.
#pragma once

#include <cstddef>
#include <string>

class SourceStream {
 public:
  virtual ~SourceStream() = default;

  // Fills up to size bytes of buffer and sets got, 0 at the end; false, with
  // the system's reason, when reading failed.
  virtual bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) = 0;
  // Back to the first byte.
  virtual bool Rewind(std::string& reason) = 0;
};
