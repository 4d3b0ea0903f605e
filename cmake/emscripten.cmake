# WebAssembly with Debian's emscripten; tests run under node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# The libraries scripts/setup.sh builds for this target.
list(APPEND CMAKE_FIND_ROOT_PATH ${CMAKE_CURRENT_LIST_DIR}/../build/uchardet/wasm)
