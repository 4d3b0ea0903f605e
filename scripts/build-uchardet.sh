#!/usr/bin/env bash
# Builds uchardet, the charset detector, as a static library for one of the
# project's toolchains, from Debian's source package of the very version
# libuchardet-dev has here, so that every build detects alike:
#   build-uchardet.sh TOOLCHAIN     (mingw-i686: the Windows build; wasm: the web page)
# It lands in build/uchardet/TOOLCHAIN, where the CMake preset looks; a
# build of the same version there is kept. Run as root, like scripts/setup.sh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
toolchain="${1:?usage: build-uchardet.sh TOOLCHAIN}"
prefix="$PWD/build/uchardet/$toolchain"

# One case per toolchain: how CMake is started for it. The detector's
# arithmetic is in float: SSE keeps its rounding that of the native build.
case "$toolchain" in
  mingw-i686)
    configure=(cmake -DCMAKE_SYSTEM_NAME=Windows -DCMAKE_SYSTEM_PROCESSOR=i686
               -DCMAKE_C_COMPILER=i686-w64-mingw32-gcc-posix -DCMAKE_CXX_COMPILER=i686-w64-mingw32-g++-posix
               "-DCMAKE_CXX_FLAGS=-msse2 -mfpmath=sse")
    ;;
  wasm)
    # Debian's prebuilt cache: emscripten cannot build its own offline.
    export EM_CACHE=/usr/share/emscripten/cache NODE_PATH=/usr/share/nodejs
    configure=(emcmake cmake "-DCMAKE_CXX_FLAGS=-Wno-ignored-optimization-argument")
    ;;
  *)
    echo "build-uchardet: unknown toolchain '$toolchain'" >&2
    exit 2
    ;;
esac

version=$(dpkg-query -W -f='${source:Version}' libuchardet-dev)
if [[ -f "$prefix/debian-version" && $(<"$prefix/debian-version") == "$version" ]]; then
  exit 0
fi
echo "build-uchardet: building uchardet $version for $toolchain" >&2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Debian's source package, through apt lists of its own: the deb-src twins
# of the machine's entries, so that the machine's apt set-up stays as it is.
apt=("-o" "Dir::Etc::SourceList=$work/apt/sources.list" "-o" "Dir::Etc::SourceParts=$work/apt/parts"
     "-o" "Dir::State::Lists=$work/apt/lists" "-o" "Dir::Cache=$work/apt/cache" "-o" "APT::Sandbox::User=root")
mkdir -p "$work/apt/parts" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"
for entries in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  if [[ -f "$entries" ]]; then sed -n 's/^deb /deb-src /p' "$entries"; fi
done >"$work/apt/sources.list"
for entries in /etc/apt/sources.list.d/*.sources; do
  if [[ -f "$entries" ]]; then sed 's/^Types:.*/Types: deb-src/' "$entries" >"$work/apt/parts/${entries##*/}"; fi
done
# A third-party entry without sources only warns; the download below fails
# if Debian's are missing.
apt-get "${apt[@]}" -qq update || true
(cd "$work" && apt-get "${apt[@]}" -qq source --download-only "uchardet=$version" >/dev/null)
# apt has checked each file against Debian's signed index, whose keys
# dpkg-source has not.
dpkg-source --no-check -x "$work"/uchardet_*.dsc "$work/source" >/dev/null

"${configure[@]}" -S "$work/source" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DBUILD_BINARY=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -Wno-deprecated >/dev/null
cmake --build "$work/build" --target libuchardet -j4 >/dev/null
rm -rf "$prefix"
cmake --install "$work/build" >/dev/null
echo "$version" >"$prefix/debian-version"
