#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian machine (run as root).
# Safe to run again: it only installs what is missing.
set -euo pipefail

packages=(
  cmake g++ make googletest libbenchmark-dev
  g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
  wine wine32:i386 xvfb xauth xdotool imagemagick x11-utils
  time bc
  clang libclang-rt-14-dev
  fonts-wine fonts-liberation
  chromium python3
  emscripten
  libuchardet-dev
  man-db groff-base dpkg-dev fakeroot lintian locales
  wixl msitools
  util-linux mount
)

missing=()
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
  need_update=1
fi
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
elif [[ ${need_update:-0} == 1 ]]; then
  apt-get update -qq
fi

# The converter's tests run in Russian locales: Wine takes a program's code
# page from the locale, and titles are read in the locale's charset. Listed
# in /etc/locale.gen, so that a later locale-gen keeps them.
for entry in "ru_RU.UTF-8 UTF-8" "ru_RU.CP1251 CP1251"; do
  grep -qx "$entry" /etc/locale.gen 2>/dev/null || echo "$entry" >>/etc/locale.gen
done
available=$(locale -a)
grep -qx ru_RU.utf8 <<<"$available" && grep -qx ru_RU.cp1251 <<<"$available" || locale-gen >/dev/null

# The charset detector for the Windows build, from the sources of the version installed here.
bash "$(dirname "${BASH_SOURCE[0]}")/build-uchardet.sh" mingw-i686
bash "$(dirname "${BASH_SOURCE[0]}")/build-uchardet.sh" wasm
