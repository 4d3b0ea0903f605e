#include "temporary_file.h"

#include <windows.h>

#include "file_attributes_win.h"
#include "file_names.h"
#include "file_steps.h"
#include "interrupt_cleanup.h"
#include "long_path_win.h"
#include "system_error_text.h"
#include "whole_write.h"

namespace file_system {

namespace {

constexpr unsigned kNameAttempts = 100;

// Puts the file at from in the place of the one at to, which keeps its
// access list, attributes and streams: only the bytes are new.
bool ReplaceKeepingAttributes(const std::wstring& from, const std::wstring& to) {
  if (ReplaceFileW(to.c_str(), from.c_str(), nullptr, 0, nullptr, nullptr)) return true;
  // The old file is gone and the new one still has its own name.
  return GetLastError() == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
         MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

TemporaryFile::~TemporaryFile() { Discard(); }

void TemporaryFile::Discard() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
  if (name_.empty()) return;
  InterruptHold hold;
  DeleteFileW(name_.c_str());
  RemoveOnInterrupt(-1, {});
  name_.clear();
}

bool TemporaryFile::Create(const PageTarget& target, Naming, std::string& reason) {
  const std::wstring path = LongPath(target.path);
  const std::wstring folder = path.substr(0, path.rfind(L'\\') + 1);
  for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::wstring name = folder + Wide(TemporaryName(attempt));
    InterruptHold hold;
    // Shared for deletion, so that an interrupt can remove it while it is open.
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE | WRITE_DAC, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      ReachStep(FileStep::TemporaryCreated);
      handle_ = reinterpret_cast<std::intptr_t>(file);
      name_ = name;
      RemoveOnInterrupt(-1, name_);
      if (!target.replaces || TakeAttributes(path, file, reason)) return true;
      Discard();
      return false;
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return FailWithLastError(reason);
  }
  return FailWith(ERROR_FILE_EXISTS, reason);
}

bool TemporaryFile::Write(const char* data, std::size_t size, std::string& reason) {
  return WriteWhole(handle_, data, size, reason);
}

bool TemporaryFile::Empty(std::string& reason) {
  const auto file = reinterpret_cast<HANDLE>(handle_);
  if (SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_BEGIN) && SetEndOfFile(file)) return true;
  return FailWithLastError(reason);
}

bool TemporaryFile::MoveOver(const PageTarget& target, std::string&, std::string& reason) {
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  // MOVEFILE_WRITE_THROUGH waits for the move only, not for the data.
  if (!FlushFileBuffers(file)) return FailWithLastError(reason);
  handle_ = -1;
  if (!CloseHandle(file)) return FailWithLastError(reason);
  const std::wstring path = LongPath(target.path);
  InterruptHold hold;
  const bool moved =
      target.replaces ? ReplaceKeepingAttributes(name_, path)
                      : MoveFileExW(name_.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!moved) return FailWithLastError(reason);
  RemoveOnInterrupt(-1, {});
  name_.clear();
  return true;
}

}  // namespace file_system
