// The page file where Windows differs: devices, attributes and access lists,
// a full disk, names in the ANSI code page.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "page_file.h"
#include "temp_folder.h"
#include "whole_write.h"

namespace {

bool WritePage(const std::string& destination, const std::string& page, std::string& reason) {
  auto stream = OpenPageFile(destination, reason);
  return stream && stream->Write(page.data(), page.size(), reason) && stream->Commit(reason);
}

// Makes folder the current one while it exists.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& folder) : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~InFolder() { std::filesystem::current_path(saved_); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::filesystem::path saved_;
};

// A device takes the page as standard output would: moving a file over it
// would fail or remove it. Written as a stream, it can never be begun
// again, and the folder a page file would be made in stays empty: the
// test's own, not one other tests write in meanwhile.
TEST(WindowsPageFile, WritesDevicesAsTheyAre) {
  TempFolder folder;
  const InFolder current(folder.Root());
  for (const std::string& destination : {std::string("NUL"), std::string("nul"), folder.Path("NUL")}) {
    std::string reason;
    auto page = OpenPageFile(destination, reason);
    ASSERT_TRUE(page) << destination << ": " << reason;
    EXPECT_FALSE(page->CanRestart()) << destination << " is taken for a file";
    EXPECT_TRUE(page->Write("page", 4, reason) && page->Commit(reason)) << destination << ": " << reason;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()), {}), 0) << destination;
  }
}

// A write that takes nothing without failing (a full pipe in no-wait mode)
// ends the page with an error rather than being tried for ever.
TEST(WindowsPageFile, GivesUpAWriteThatTakesNothing) {
  const std::string name = "\\\\.\\pipe\\tessary-test-" + std::to_string(GetCurrentProcessId());
  const HANDLE server = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 64, 64,
                                         0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE) << GetLastError();
  const HANDLE client = CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(client, INVALID_HANDLE_VALUE) << GetLastError();
  // On a thread of its own, whose state outlives the test, so that a write
  // tried for ever fails the test rather than holding it.
  struct Attempt {
    std::string page = std::string(1 << 20, 'p');
    std::string reason;
    bool written = false;
    std::atomic<bool> done = false;
  };
  const auto attempt = std::make_shared<Attempt>();
  std::thread([attempt, server] {
    attempt->written = file_system::WriteWhole(reinterpret_cast<std::intptr_t>(server), attempt->page.data(),
                                               attempt->page.size(), attempt->reason);
    attempt->done = true;
  }).detach();
  for (int k = 0; k < 600 && !attempt->done; ++k) Sleep(100);
  ASSERT_TRUE(attempt->done) << "the write was still being tried after a minute";
  EXPECT_FALSE(attempt->written);
  EXPECT_FALSE(attempt->reason.empty());
  CloseHandle(client);
  CloseHandle(server);
}

std::string AccessList(const std::string& path) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  PACL list = nullptr;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list, nullptr,
                            &descriptor) != ERROR_SUCCESS)
    return "<none>";
  char* text = nullptr;
  ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION, &text,
                                                       nullptr);
  const std::string shown = text ? text : "<none>";
  LocalFree(text);
  LocalFree(descriptor);
  return shown;
}

// The page keeps the replaced file's attributes and access list, as
// ReplaceFileW does, from before it is written. (Wine keeps no streams, and
// shows an access list as the Unix permissions it sets.)
TEST(WindowsPageFile, KeepsTheReplacedFilesAttributesAndAccessList) {
  TempFolder folder;
  const std::string page = folder.Write("page.html", "old page");
  PSECURITY_DESCRIPTOR everyone = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(A;;FA;;;WD)", SDDL_REVISION_1, &everyone,
                                                                   nullptr));
  ASSERT_TRUE(SetFileSecurityA(page.c_str(), DACL_SECURITY_INFORMATION, everyone));
  LocalFree(everyone);
  ASSERT_TRUE(SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  const std::string list = AccessList(page);
  ASSERT_NE(list, AccessList(folder.Write("plain.html", "")));
  std::string reason;
  ASSERT_TRUE(WritePage(page, "new page", reason)) << reason;
  EXPECT_EQ(TempFolder::Read(page), "new page");
  EXPECT_EQ(GetFileAttributesA(page.c_str()) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE),
            static_cast<DWORD>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(AccessList(page), list);
  SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Drive T: is a 1 MiB tmpfs where the test script could mount one.
TEST(WindowsPageFile, FullDiskLeavesTheOldPage) {
  ULARGE_INTEGER total;
  if (!GetDiskFreeSpaceExA("T:\\", nullptr, &total, nullptr) || total.QuadPart > (4 << 20))
    GTEST_SKIP() << "no small disk as drive T: (it is mounted where the tests may mount a tmpfs)";
  // The disk holds nothing else: what an earlier run left goes. (An empty
  // root has no entries at all, not even "." and "..": an error here.)
  std::error_code empty;
  for (const auto& entry : std::filesystem::directory_iterator("T:\\", empty)) std::filesystem::remove_all(entry.path());
  const std::string page = "T:\\page.html";
  std::ofstream(page, std::ios::binary) << "old page";
  std::string reason;
  EXPECT_FALSE(WritePage(page, std::string(2 << 20, 'x'), reason));
  EXPECT_NE(reason, "");
  EXPECT_EQ(TempFolder::Read(page), "old page");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("T:\\")) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"page.html"});
}

// A name in the ANSI code page is the same file for the wide calls.
TEST(WindowsPageFile, WritesNamesInTheAnsiCodePage) {
  if (GetACP() != 1252) GTEST_SKIP() << "the names are in code page 1252, not " << GetACP();
  TempFolder folder;
  const std::string destination = folder.Root().string() + "\\\xe9t\xe9 \xc0 Z\xfcrich.html";
  std::string reason;
  ASSERT_TRUE(WritePage(destination, "page", reason)) << reason;
  EXPECT_NE(GetFileAttributesW((folder.Root() / L"\u00e9t\u00e9 \u00c0 Z\u00fcrich.html").c_str()),
            INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Root()), {}), 1);
}

}  // namespace
