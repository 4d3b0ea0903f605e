#include "standard_streams.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "host_system.h"
#include "system_error_text.h"

namespace {

std::string CurrentErrnoText() { return ErrnoText(errno != 0 ? errno : EIO); }

class StdioSource final : public SourceStream {
 public:
  StdioSource(std::FILE* file, std::fpos_t start, bool owned) : file_(file), start_(start), owned_(owned) {}
  ~StdioSource() override {
    if (owned_) std::fclose(file_);
  }
  StdioSource(const StdioSource&) = delete;
  StdioSource& operator=(const StdioSource&) = delete;

  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) override {
    errno = 0;
    got = std::fread(buffer, 1, size, file_);
    if (got == size || !std::ferror(file_)) return true;
    reason = CurrentErrnoText();
    return false;
  }

  bool Rewind(std::string& reason) override {
    std::clearerr(file_);
    errno = 0;
    if (std::fsetpos(file_, &start_) == 0) return true;
    reason = CurrentErrnoText();
    return false;
  }

 private:
  std::FILE* file_;
  std::fpos_t start_;
  bool owned_;
};

// Copies the rest of from into to; false, with the reason, when either fails.
bool CopyStream(std::FILE* from, std::FILE* to, std::string& reason) {
  std::vector<char> buffer(1 << 16);
  errno = 0;
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), from)) > 0;) {
    if (std::fwrite(buffer.data(), 1, got, to) != got) break;
  }
  if (std::ferror(from) || std::ferror(to) || std::fflush(to) != 0) {
    reason = CurrentErrnoText();
    return false;
  }
  return true;
}

class StandardOutputPage final : public PageStream {
 public:
  bool Write(const char* data, std::size_t size, std::string& reason) override {
    errno = 0;
    if (std::fwrite(data, 1, size, stdout) == size) return true;
    reason = CurrentErrnoText();
    return false;
  }

  bool Commit(std::string& reason) override {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    reason = CurrentErrnoText();
    return false;
  }
};

}  // namespace

std::unique_ptr<SourceStream> OpenStandardInput(std::string& reason) {
  host_system::UseBinaryMode(stdin);
  std::fpos_t start;
  if (host_system::IsSeekableFile(stdin) && std::fgetpos(stdin, &start) == 0)
    return std::make_unique<StdioSource>(stdin, start, false);
  errno = 0;
  std::FILE* spool = host_system::UnnamedTemporaryFile();
  if (!spool) {
    reason = CurrentErrnoText();
    return nullptr;
  }
  if (!CopyStream(stdin, spool, reason)) {
    std::fclose(spool);
    return nullptr;
  }
  std::rewind(spool);
  if (std::fgetpos(spool, &start) != 0) {
    reason = CurrentErrnoText();
    std::fclose(spool);
    return nullptr;
  }
  return std::make_unique<StdioSource>(spool, start, true);
}

std::unique_ptr<PageStream> OpenStandardOutput(std::string&) {
  host_system::UseBinaryMode(stdout);
  return std::make_unique<StandardOutputPage>();
}
