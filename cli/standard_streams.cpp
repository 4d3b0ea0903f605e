/*
 * Writes a page to stdout through stdio, turning each failed call into a reason text taken from
 * errno.
 */
#include "standard_streams.h"

#include <cerrno>
#include <cstdio>

#include "host_system.h"
#include "system_error_text.h"

namespace {

// EIO stands in where stdio failed without setting errno.
std::string CurrentErrnoText() { return ErrnoText(errno != 0 ? errno : EIO); }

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
    // The error flag also tells of an earlier failed write, which this flush may not repeat.
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    reason = CurrentErrnoText();
    return false;
  }
};

}  // namespace

std::unique_ptr<PageStream> OpenStandardOutput(std::string&) {
  host_system::UseBinaryMode(stdout);
  return std::make_unique<StandardOutputPage>();
}
