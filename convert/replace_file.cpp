#include "convert/replace_file.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "convert/file_system.h"

namespace {

std::string TemporaryName(const std::string& destination, unsigned attempt) {
  static unsigned counter = 0;
  const auto clock = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  char name[40];
  std::snprintf(name, sizeof name, "tessary-%08llx.tmp", (clock * 2654435761ull + ++counter + attempt) & 0xffffffffull);
  return file_system::FolderPrefix(destination) + name;
}

bool WriteAll(std::FILE* file, std::string_view contents) {
  // Short pieces, so that a short write is noticed on every system.
  constexpr std::size_t kPiece = 1 << 20;
  for (std::size_t done = 0; done < contents.size();) {
    const std::size_t piece = std::min(kPiece, contents.size() - done);
    if (std::fwrite(contents.data() + done, 1, piece, file) != piece) return false;
    done += piece;
  }
  return std::fflush(file) == 0;
}

}  // namespace

bool ReplaceFileContents(const std::string& destination, std::string_view contents) {
  if (destination.empty() || !file_system::WritableDestination(destination)) return false;

  std::string temporary;
  std::FILE* file = nullptr;
  for (unsigned attempt = 0; attempt < 100 && !file; ++attempt) {
    temporary = TemporaryName(destination, attempt);
    file = file_system::CreateNewFile(temporary);
  }
  if (!file) return false;

  bool written = WriteAll(file, contents);
  written = std::fclose(file) == 0 && written;
  if (written && file_system::MoveOver(temporary, destination)) return true;
  std::remove(temporary.c_str());
  return false;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  return file_system::IsSameFile(first, second);
}
