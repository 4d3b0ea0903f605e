#include "textutil/read_whole_file.h"

#include <fstream>
#include <new>

#include "textutil/resize_for_overwrite.h"

bool ReadWholeFile(const std::string& path, std::string& text) {
  text.clear();
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::streampos start = file.tellg();
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg() - start;
  if (!file || size < 0) return false;
  if (size == 0) return true;
  file.seekg(start);
  // Some objects open like files but deliver nothing, such as a directory on
  // POSIX systems, whose measured size is meaningless: probe before allocating.
  if (file.peek() == std::ifstream::traits_type::eof()) return false;
  if (static_cast<unsigned long long>(size) > text.max_size()) throw std::bad_alloc();

  std::streamsize got = 0;
  ResizeForOverwrite(text, static_cast<std::size_t>(size), [&](char* data) {
    file.read(data, static_cast<std::streamsize>(size));
    got = file.gcount();
  });
  if (got != static_cast<std::streamsize>(size)) {
    text.clear();
    text.shrink_to_fit();
    return false;
  }
  return true;
}
