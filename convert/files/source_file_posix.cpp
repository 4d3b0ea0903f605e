#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "source_file.h"
#include "system_error_text.h"

namespace {

class SourceFile final : public SourceStream {
 public:
  explicit SourceFile(int descriptor) : descriptor_(descriptor) {}
  ~SourceFile() override { close(descriptor_); }
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) override {
    got = 0;
    while (got < size) {
      const ssize_t n = read(descriptor_, buffer + got, size - got);
      if (n == 0) break;
      if (n < 0) {
        if (errno == EINTR) continue;
        reason = LastSystemErrorText();
        return false;
      }
      got += static_cast<std::size_t>(n);
    }
    return true;
  }

  bool Rewind(std::string& reason) override {
    if (lseek(descriptor_, 0, SEEK_SET) == 0) return true;
    reason = LastSystemErrorText();
    return false;
  }

 private:
  int descriptor_;
};

}  // namespace

std::unique_ptr<SourceStream> OpenSourceFile(const std::string& path, std::string& reason) {
  const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    reason = path.empty() ? ErrnoText(ENOENT) : LastSystemErrorText();
    return nullptr;
  }
  struct stat status;
  if (fstat(descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    reason = S_ISDIR(status.st_mode) ? ErrnoText(EISDIR) : LastSystemErrorText();
    close(descriptor);
    return nullptr;
  }
  posix_fadvise(descriptor, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::make_unique<SourceFile>(descriptor);
}
