// The program's manifest asks for version 6 of the Common Controls; so does this test program's.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "loaded_common_controls.h"

TEST(Manifest, LoadsTheCommonControlsOfVersion6) {
  std::string path;
  EXPECT_TRUE(LoadedCommonControlsAreVersion6(path)) << path;
}
