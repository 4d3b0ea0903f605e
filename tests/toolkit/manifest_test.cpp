// The program's manifest asks for version 6 of the Common Controls; so does this test program's.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <string>

// Wine's library reports version 5 from DllGetVersion in either form, so the file that was
// loaded tells which one the manifest brought in: the one of the side-by-side assembly.
TEST(Manifest, LoadsTheCommonControlsOfVersion6) {
  InitCommonControls();
  HMODULE library = nullptr;
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCSTR>(&InitCommonControls), &library));
  char path[MAX_PATH] = "";
  GetModuleFileNameA(library, path, MAX_PATH);
  std::string file = path;
  std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_NE(file.find("\\winsxs\\x86_microsoft.windows.common-controls_6595b64144ccf1df_6."), std::string::npos)
      << path;
}
