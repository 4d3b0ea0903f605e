# Cross-compiles for 32-bit Windows with mingw-w64; tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
# mingw-w64's own libraries, and those scripts/setup.sh builds for this target.
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32 ${CMAKE_CURRENT_LIST_DIR}/../build/uchardet/mingw-i686)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The tests run under Wine in a prefix of their own, never in the window command's.
set(TESSARY_TEST_WINEPREFIX ${CMAKE_BINARY_DIR}/test-wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    env TESSARY_WINEPREFIX=${TESSARY_TEST_WINEPREFIX} ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
