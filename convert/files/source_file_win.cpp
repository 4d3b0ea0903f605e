/*
 * Serves a conversion's source from a Windows handle, whether a file opened by path or standard
 * input. Both entry points end in SourceOf, which reads a disk file directly and first copies
 * anything else whole into a spool file, so that every source can be rewound. The resulting
 * SourceFile keeps the handle, the position reading began at and whether it must close the handle.
 */
#include <windows.h>

#include <climits>

#include "long_path_win.h"
#include "source_file.h"
#include "spool_file.h"
#include "system_error_text.h"

namespace {

std::int64_t Ticks(const LARGE_INTEGER& time) { return time.QuadPart; }

class SourceFile final : public SourceStream {
 public:
  SourceFile(HANDLE file, LARGE_INTEGER start, bool owned) : file_(file), start_(start), owned_(owned) {}
  ~SourceFile() override {
    if (owned_) CloseHandle(file_);
  }
  SourceFile(const SourceFile&) = delete;
  SourceFile& operator=(const SourceFile&) = delete;

  // Gathers bytes over several ReadFile calls, so a true result with got below size means the end
  // was reached. After a failure got still counts the bytes read before it.
  bool Read(char* buffer, std::size_t size, std::size_t& got, std::string& reason) override {
    got = 0;
    while (got < size) {
      // ReadFile takes a 32-bit count: a request for 3000000000 bytes asks for 2147483647, then
      // for the rest.
      const DWORD ask = size - got > INT_MAX ? INT_MAX : static_cast<DWORD>(size - got);
      DWORD n = 0;
      if (!ReadFile(file_, buffer + got, ask, &n, nullptr)) return FailWithLastError(reason);
      if (n == 0) break;
      got += n;
    }
    return true;
  }

  // Goes back to where the handle stood when the source was made, which for redirected input need
  // not be the file's byte 0.
  bool Rewind(std::string& reason) override {
    return SetFilePointerEx(file_, start_, nullptr, FILE_BEGIN) || FailWithLastError(reason);
  }

  // Asks the open handle, not the path. For a spooled source the answer therefore describes the
  // copy. Each high half is widened before the shift: high 1 and low 2 give 4294967298.
  bool Identify(SourceIdentity& identity, std::string& reason) override {
    BY_HANDLE_FILE_INFORMATION file;
    FILE_BASIC_INFO times;
    if (!GetFileInformationByHandle(file_, &file) ||
        !GetFileInformationByHandleEx(file_, FileBasicInfo, &times, sizeof times))
      return FailWithLastError(reason);
    identity = {
        .device = file.dwVolumeSerialNumber,
        .file = std::uint64_t{file.nFileIndexHigh} << 32 | file.nFileIndexLow,
        .size = std::uint64_t{file.nFileSizeHigh} << 32 | file.nFileSizeLow,
        .modified = Ticks(times.LastWriteTime),
        .changed = Ticks(times.ChangeTime),
    };
    return true;
  }

 private:
  HANDLE file_;
  LARGE_INTEGER start_;
  bool owned_;
};

// The source file reads: a disk file from where it stands, a pipe or a
// device from a spool file. An owned handle is closed either way.
std::unique_ptr<SourceStream> SourceOf(HANDLE file, bool owned, std::string& reason) {
  LARGE_INTEGER start{};
  if (GetFileType(file) == FILE_TYPE_DISK) {
    if (SetFilePointerEx(file, LARGE_INTEGER{}, &start, FILE_CURRENT)) return std::make_unique<SourceFile>(file, start, owned);
    // The reason is taken before CloseHandle, which could change the last error.
    FailWithLastError(reason);
    if (owned) CloseHandle(file);
    return nullptr;
  }
  const auto spool = reinterpret_cast<HANDLE>(file_system::SpoolFile(reinterpret_cast<std::intptr_t>(file), reason));
  if (owned) CloseHandle(file);
  if (spool == INVALID_HANDLE_VALUE) return nullptr;
  // The spool file is SourceFile's to close even when the original handle was not owned; start is
  // still 0, where SpoolFile left the position.
  return std::make_unique<SourceFile>(spool, start, true);
}

}  // namespace

std::unique_ptr<SourceStream> OpenSourceFile(const std::string& path, std::string& reason) {
  if (path.empty()) {
    FailWith(ERROR_FILE_NOT_FOUND, reason);
    return nullptr;
  }
  // Others may go on reading and writing it; a change while it is read is
  // noticed by the conversion.
  const HANDLE file = CreateFileW(file_system::LongPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    FailWithLastError(reason);
    return nullptr;
  }
  return SourceOf(file, true, reason);
}

// The process's own input handle is borrowed, so it stays open after the source is destroyed.
std::unique_ptr<SourceStream> OpenStandardInput(std::string& reason) {
  return SourceOf(GetStdHandle(STD_INPUT_HANDLE), false, reason);
}
