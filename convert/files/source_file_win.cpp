#include <windows.h>

#include <climits>

#include "long_path_win.h"
#include "source_file.h"
#include "system_error_text.h"

namespace {

class SourceFile final : public SourceStream {
 public:
  explicit SourceFile(HANDLE file) : file_(file) {}
  ~SourceFile() override { CloseHandle(file_); }
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) override {
    got = 0;
    while (got < size) {
      const DWORD ask = size - got > INT_MAX ? INT_MAX : static_cast<DWORD>(size - got);
      DWORD n = 0;
      if (!ReadFile(file_, buffer + got, ask, &n, nullptr)) {
        // A pipe whose writer has gone has simply ended.
        if (GetLastError() == ERROR_BROKEN_PIPE) break;
        reason = LastSystemErrorText();
        return false;
      }
      if (n == 0) break;
      got += n;
    }
    return true;
  }

  bool Rewind(std::string& reason) override {
    const LARGE_INTEGER start{};
    if (SetFilePointerEx(file_, start, nullptr, FILE_BEGIN)) return true;
    reason = LastSystemErrorText();
    return false;
  }

 private:
  HANDLE file_;
};

}  // namespace

std::unique_ptr<SourceStream> OpenSourceFile(const std::string& path, std::string& reason) {
  if (path.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    reason = LastSystemErrorText();
    return nullptr;
  }
  // Others may go on reading and writing it; a change of size while it is
  // read is noticed by the conversion.
  const HANDLE file = CreateFileW(file_system::LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    reason = LastSystemErrorText();
    return nullptr;
  }
  return std::make_unique<SourceFile>(file);
}
