/*
 * Puts a page in place by writing it to a temporary file in the target's folder and then moving
 * that file over the target. On a TemporaryFile, Create must succeed before Write, and MoveOver
 * comes last. handle_ and name_ carry the state between these calls: the handle is given up before
 * the move and the name only after it. Whatever is still set when the object dies is closed and
 * deleted by Discard.
 */
#include "convert/file_system.h"

#include <windows.h>

#include "convert/interrupt_cleanup.h"
#include "convert/long_path_win.h"
#include "convert/system_error_text.h"

namespace file_system {

namespace {

constexpr unsigned kNameAttempts = 100;

// Sets the thread's last error first, because LastSystemErrorText takes no code as an argument.
bool Fail(DWORD error, std::string& reason) {
  SetLastError(error);
  reason = LastSystemErrorText();
  return false;
}

bool FailLast(std::string& reason) {
  reason = LastSystemErrorText();
  return false;
}

std::string Refuse(DWORD error, std::string& reason) {
  Fail(error, reason);
  return {};
}

HANDLE OpenForIdentity(const std::wstring& path) {
  // No access rights are needed to ask what a file is.
  return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool IsDiskFile(const std::wstring& path) {
  const HANDLE file = OpenForIdentity(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool disk = GetFileType(file) == FILE_TYPE_DISK;
  CloseHandle(file);
  return disk;
}

}  // namespace

// The colon counts as an end too, so "C:page.html" gives "C:" and a drive-relative name keeps its
// drive.
std::string FolderPrefix(const std::string& path) {
  const auto end = path.find_last_of("\\/:");
  return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

std::string ReplacedFile(const std::string& destination, std::string& reason) {
  const std::wstring path = LongPath(destination);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Only a missing file counts as a new page; a missing folder reports a different error and is
    // refused.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return destination;
    return Refuse(GetLastError(), reason);
  }
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))
    return Refuse(ERROR_ACCESS_DENIED, reason);
  // Moving a file over a device (NUL, COM1) would fail or remove it.
  if (!IsDiskFile(path)) {
    reason = kNotARegularFile;
    return {};
  }
  return destination;
}

bool IsSameFile(const std::string& first, const std::string& second) {
  BY_HANDLE_FILE_INFORMATION info[2];
  const std::string* paths[2] = {&first, &second};
  for (int k = 0; k < 2; ++k) {
    const HANDLE file = OpenForIdentity(LongPath(*paths[k]));
    if (file == INVALID_HANDLE_VALUE) return false;
    const BOOL known = GetFileInformationByHandle(file, &info[k]);
    CloseHandle(file);
    if (!known) return false;
  }
  // A file index is unique only within its volume, so the serial number must match as well.
  return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
         info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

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
  // Without a backslash rfind gives npos, and npos + 1 wraps to 0, which leaves the folder empty.
  const std::wstring folder = path.substr(0, path.rfind(L'\\') + 1);
  for (unsigned attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::wstring name = folder + Wide(TemporaryName(attempt));
    // Held from before the file exists until its name is registered for removal.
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
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return FailLast(reason);
  }
  return Fail(ERROR_FILE_EXISTS, reason);
}

bool TemporaryFile::Write(const char* data, std::size_t size, std::string& reason) {
  // WriteFile takes a 32-bit count, so 2,500,000 bytes go as 1,048,576, 1,048,576 and 402,848.
  constexpr std::size_t kPiece = 1 << 20;
  while (size > 0) {
    const DWORD piece = static_cast<DWORD>(size < kPiece ? size : kPiece);
    DWORD written = 0;
    if (!WriteFile(reinterpret_cast<HANDLE>(handle_), data, piece, &written, nullptr)) return FailLast(reason);
    // A success that wrote nothing would otherwise repeat this loop forever.
    if (written == 0) return Fail(ERROR_DISK_FULL, reason);
    data += written;
    size -= written;
  }
  return true;
}

bool TemporaryFile::MoveOver(const std::string& target, std::string& reason) {
  const HANDLE file = reinterpret_cast<HANDLE>(handle_);
  // MOVEFILE_WRITE_THROUGH waits for the move only, not for the data.
  if (!FlushFileBuffers(file)) return FailLast(reason);
  // Cleared before closing so that Discard cannot close the handle a second time. name_ stays set,
  // so a failed close or move still gets the temporary file deleted.
  handle_ = -1;
  if (!CloseHandle(file)) return FailLast(reason);
  InterruptHold hold;
  if (!MoveFileExW(name_.c_str(), LongPath(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return FailLast(reason);
  RemoveOnInterrupt({});
  name_.clear();
  return true;
}

}  // namespace file_system
