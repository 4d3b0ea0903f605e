#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "held_descriptor.h"
#include "source_file.h"
#include "spool_file.h"
#include "system_error_text.h"

// Sources over 2 GiB on 32-bit systems too.
static_assert(sizeof(off_t) == 8, "build with _FILE_OFFSET_BITS=64");

namespace {

class SourceFile final : public SourceStream {
 public:
  SourceFile(int descriptor, off_t start, bool owned) : descriptor_(descriptor), start_(start), owned_(owned) {}
  ~SourceFile() override {
    if (owned_) close(descriptor_);
  }
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  // Reads until the buffer is full, since one read may return less than asked; true with got below
  // size therefore means the end. On failure got still counts the bytes that arrived.
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) override {
    got = 0;
    while (got < size) {
      const ssize_t n = read(descriptor_, buffer + got, size - got);
      if (n == 0) break;
      if (n < 0) {
        // A signal that came before any byte was read is no failure; the read is tried again.
        if (errno == EINTR) continue;
        return FailWithLastError(reason);
      }
      got += static_cast<std::size_t>(n);
    }
    return true;
  }

  // Goes back to start_, not to 0: standard input handed over at offset 100 starts again at 100.
  bool Rewind(std::string& reason) override {
    return lseek(descriptor_, start_, SEEK_SET) == start_ || FailWithLastError(reason);
  }

  bool Identify(SourceIdentity& identity, std::string& reason) override {
    struct stat status;
    if (fstat(descriptor_, &status) != 0) return FailWithLastError(reason);
    identity = {
        .device = static_cast<std::uint64_t>(status.st_dev),
        .file = static_cast<std::uint64_t>(status.st_ino),
        .size = static_cast<std::uint64_t>(status.st_size),
        .modified = status.st_mtim.tv_sec * 1'000'000'000ll + status.st_mtim.tv_nsec,
        .changed = status.st_ctim.tv_sec * 1'000'000'000ll + status.st_ctim.tv_nsec,
    };
    return true;
  }

 private:
  int descriptor_;
  off_t start_;
  bool owned_;
};

// Closes an owned descriptor unless a source keeps it.
struct Owned {
  int descriptor;
  bool owned;
  ~Owned() {
    if (owned) close(descriptor);
  }
};

// The source descriptor reads: a file from where it stands, what cannot be
// read twice from a spool file. An owned descriptor is closed either way.
std::unique_ptr<SourceStream> SourceOf(int descriptor, bool owned, std::string& reason) {
  // Closes an owned descriptor on each early return. It lets go only once the source exists, so a
  // make_unique that throws leaks nothing.
  Owned guard{descriptor, owned};
  struct stat status;
  if (fstat(descriptor, &status) != 0) {
    FailWithLastError(reason);
    return nullptr;
  }
  if (S_ISDIR(status.st_mode)) {
    FailWith(EISDIR, reason);
    return nullptr;
  }
  if (S_ISREG(status.st_mode) || S_ISBLK(status.st_mode)) {
    const off_t start = lseek(descriptor, 0, SEEK_CUR);
    if (start < 0) {
      FailWithLastError(reason);
      return nullptr;
    }
    posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
    auto source = std::make_unique<SourceFile>(descriptor, start, owned);
    guard.owned = false;
    return source;
  }
  // The guard still owns the original descriptor here, so an opened pipe or device is closed on
  // return and the source reads the spool file alone.
  const int spool = static_cast<int>(file_system::SpoolFile(descriptor, reason));
  if (spool < 0) return nullptr;
  Owned spoolGuard{spool, true};
  auto source = std::make_unique<SourceFile>(spool, 0, true);
  spoolGuard.owned = false;
  return source;
}

}  // namespace

std::unique_ptr<SourceStream> OpenSourceFile(const std::string& path, std::string& reason) {
  if (path.empty()) {
    FailWith(ENOENT, reason);
    return nullptr;
  }
  // Opened again, a file would start at its beginning, not where it stands.
  if (const int held = file_system::HeldDescriptorNamed(path); held >= 0) return SourceOf(held, false, reason);
  const int descriptor = open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) {
    FailWithLastError(reason);
    return nullptr;
  }
  return SourceOf(descriptor, true, reason);
}

std::unique_ptr<SourceStream> OpenStandardInput(std::string& reason) { return SourceOf(STDIN_FILENO, false, reason); }
