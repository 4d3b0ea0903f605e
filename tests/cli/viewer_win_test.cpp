// The viewer is the handler of .html pages, whatever the page is named.
#include "host_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell_classes_win.h"
#include "temp_folder.h"

TEST(Viewer, ShowsAPageNamedLikeAProgramAsAPage) {
  TempFolder folder;
  const std::string record = folder.Path("opened.txt"), ran = folder.Path("ran.txt");
  // Run, it would leave a file behind.
  const std::string page = folder.Write("notes.bat", "@echo ran> \"" + ran + "\"\r\n");
  std::string reason;
  {
    const TestClasses classes(record);
    EXPECT_TRUE(host_system::OpenWithViewer(page, reason));
    EXPECT_EQ(Recorded(record), page);
  }
  EXPECT_FALSE(std::filesystem::exists(ran)) << "the page was run";
  const TestClasses none("");
  EXPECT_FALSE(host_system::OpenWithViewer(page, reason));
  EXPECT_FALSE(reason.empty());
}
