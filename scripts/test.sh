#!/usr/bin/env bash
# Builds every preset and runs every test: natively, in WebAssembly (under
# node and in Chromium), then the Windows build under Wine on a virtual
# display. Installs what is missing first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh

cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native
bash scripts/sanitize.sh

# The web page and the core's tests in WebAssembly; the page's test
# compares it with the native tessary-cli built above.
cmake --preset wasm >/dev/null
cmake --build --preset wasm
ctest --preset wasm

cmake --preset win32 >/dev/null
cmake --build --preset win32
# One Wine server and one virtual display for the whole run: every Wine
# start otherwise pays for its own.
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/wine-ctest.sh
