#include "temporary_file.h"

#include <windows.h>

#include "file_names.h"
#include "interrupt_cleanup.h"
#include "long_path_win.h"
#include "system_error_text.h"

namespace file_system {

namespace {

constexpr unsigned kNameAttempts = 100;

}  // namespace

TemporaryFile::~TemporaryFile() { Discard(); }

void TemporaryFile::Discard() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
  if (name_.empty()) return;
  InterruptHold hold;
  DeleteFileW(name_.c_str());
  RemoveOnInterrupt({});
  name_.clear();
}

bool TemporaryFile::Create(const std::string& target, Naming, std::string& reason) {
  const std::wstring path = LongPath(target);
  const std::wstring folder = path.substr(0, path.rfind(L'\\') + 1);
  for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::wstring name = folder + Wide(TemporaryName(attempt));
    InterruptHold hold;
    // Shared for deletion, so that an interrupt can remove it while it is open.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(file);
      name_ = name;
      RemoveOnInterrupt(name_);
      return true;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return FailWithLastError(reason);
  }
  return FailWith(ERROR_FILE_EXISTS, reason);
}

bool TemporaryFile::Write(const char* data, std::size_t size, std::string& reason) {
  constexpr std::size_t kPiece = 1 << 20;
  while (size > 0) {
    const DWORD piece = static_cast<DWORD>(size < kPiece ? size : kPiece);
    DWORD written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(handle_), data, piece, &written, nullptr)) return FailWithLastError(reason);
    if (written == 0) return FailWith(ERROR_DISK_FULL, reason);
    data += written;
    size -= written;
  }
  return true;
}

bool TemporaryFile::MoveOver(const std::string& target, std::string& reason) {
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  // MOVEFILE_WRITE_THROUGH waits for the move only, not for the data.
  if (!FlushFileBuffers(file)) return FailWithLastError(reason);
  handle_ = -1;
  if (!CloseHandle(file)) return FailWithLastError(reason);
  InterruptHold hold;
  if (!MoveFileExW(name_.c_str(), LongPath(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return FailWithLastError(reason);
  RemoveOnInterrupt({});
  name_.clear();
  return true;
}

}  // namespace file_system
