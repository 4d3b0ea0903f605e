#!/usr/bin/env bash
# The main job: converts the sample text that ships with the repository and
# tells where the page went. Installs and builds what is missing first.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash scripts/setup.sh
cmake --preset native >/dev/null
cmake --build --preset native --target tessary-cli >/dev/null

mkdir -p build/sample
./build/native/cli/tessary-cli --title "Tessary sample" -o build/sample/sample.html samples/sample.txt
echo "The page is at $PWD/build/sample/sample.html"
