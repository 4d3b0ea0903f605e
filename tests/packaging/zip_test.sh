#!/usr/bin/env bash
# Makes the zip in the Windows build folder and checks that its name carries
# the version and that it holds the files the installer installs.
#   zip_test.sh BUILD_FOLDER VERSION INSTALLER_FILES_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../script_helpers.sh"
build=$1 version=$2 files=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G ZIP -B "$work" >"$work/cpack.log" 2>&1) || fail "cpack failed: $(tail -n 5 "$work/cpack.log")"
zips=("$work"/*.zip)
[[ ${#zips[@]} == 1 && ${zips[0]##*/} == "Tessary-$version-win32.zip" ]] || fail "cpack made ${zips[*]##*/}"
held=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "${zips[0]}")
expected=$(cd "$files" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[[ $held == "$expected" ]] || fail "the zip holds ${held//$'\n'/ }, the installer ${expected//$'\n'/ }"
echo "zip_test: ${zips[0]##*/} holds the installer's files"
