// The viewer is started without a shell, on one absolute argument.
#include "host_system.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <random>

namespace fs = std::filesystem;

TEST(Viewer, GetsThePageAsOneAbsoluteArgument) {
  const fs::path folder = fs::temp_directory_path() / ("tessary-viewer-test-" + std::to_string(std::random_device()()));
  fs::create_directory(folder);
  // A stand-in for xdg-open that writes down the arguments it was given.
  std::ofstream(folder / "xdg-open") << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \""
                                     << (folder / "arguments").string() << "\"\n";
  fs::permissions(folder / "xdg-open", fs::perms::owner_all);
  // The value is copied into a string because a later setenv may invalidate the pointer that
  // getenv returned.
  const std::string path = std::getenv("PATH");

  setenv("PATH", folder.c_str(), 1);
  std::string reason;
  const bool started = host_system::OpenWithViewer("-my page;$(touch x).html", reason);
  int status = 0;
  // The viewer must have ended before its arguments file is read below, or the file could still be
  // missing or incomplete.
  const bool waited = started && wait(&status) > 0;
  // This folder does not exist, so no viewer can be found and the reason must be the text of
  // ENOENT.
  setenv("PATH", (folder / "nothing").c_str(), 1);
  const bool startedWithoutViewer = host_system::OpenWithViewer("page.html", reason);
  setenv("PATH", path.c_str(), 1);

  EXPECT_TRUE(started);
  EXPECT_TRUE(waited && WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream file(folder / "arguments");
  const std::string arguments(std::istreambuf_iterator<char>(file), {});
  // Made absolute, the name no longer starts with a dash; a shell would have split it at the
  // semicolon and created "x".
  const std::string page = (fs::current_path() / "-my page;$(touch x).html").string();
  EXPECT_EQ(arguments, std::string("[").append(page).append("]\n"));
  EXPECT_FALSE(fs::exists("x"));
  EXPECT_FALSE(startedWithoutViewer);
  EXPECT_EQ(reason, std::strerror(ENOENT));
  fs::remove_all(folder);
}
