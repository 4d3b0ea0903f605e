#!/usr/bin/env bash
# The product is declared once: builds configured with another author, e-mail
# address and home page carry them into every file that the programs'
# resources and the packages are made from, and the defaults into none.
#   product_declaration_test.sh SOURCE_FOLDER WORK_FOLDER
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../script_helpers.sh"
source=$1 work=$2
rm -rf "$work"
mkdir -p "$work"

author="Ann O'Ther" email=ann@other.example home=https://other.example/tessary/
configure() {
  local build=$1
  shift
  cmake -S "$source" -B "$work/$build" -DCMAKE_BUILD_TYPE=Release "$@" -DTESSARY_AUTHOR="$author" \
    -DTESSARY_AUTHOR_EMAIL="$email" -DTESSARY_HOME_PAGE="$home" >"$work/$build.log" 2>&1 ||
    fail "could not configure the $build build: $(tail -n 5 "$work/$build.log")"
}
configure native
configure win32 --toolchain "$source/cmake/mingw-i686.cmake"

# FILE TEXT...: each TEXT is in the configured FILE.
holds() {
  local file=$1 text
  shift
  for text; do grep -qF -- "$text" "$work/$file" || fail "$file does not hold: $text"; done
}
for build in native win32; do
  holds "$build/generated/product_info.h" "#define TESSARY_AUTHOR \"$author\"" \
    "#define TESSARY_AUTHOR_EMAIL \"$email\"" "#define TESSARY_HOME_PAGE \"$home\""
done
holds native/CPackConfig.cmake "set(CPACK_PACKAGE_CONTACT \"$author <$email>\")" \
  "set(CPACK_DEBIAN_PACKAGE_HOMEPAGE \"$home\")"
holds native/packaging/deb/copyright "Upstream-Contact: $author <$email>" "Source: $home"
holds win32/packaging/msi/msi_settings.cmake "set(MANUFACTURER [[$author]])" "set(HOME_PAGE [[$home]])"
holds win32/packaging/zip/readme.txt "Home page: $home"

# The defaults are left nowhere but in the licence's own copyright line.
left=$(grep -rIF -e "The Tessary developers" -e tessary.example --exclude=CMakeCache.txt "$work/native" "$work/win32" |
  grep -v -e ':Copyright (c) ' -e ':Copyright: ' || true)
[[ -z $left ]] || fail "a default is left in: $(head -n 5 <<<"${left//$work\//}")"
echo "product_declaration_test: the declared author and home page reach every package and resource"
