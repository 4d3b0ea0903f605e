#!/usr/bin/env bash
# Makes the .deb in the build folder, checks what it says and holds and that
# lintian finds nothing wrong with it, runs the program and the man page it
# installs, and installs and removes it in an empty root.
#   package_test.sh BUILD_FOLDER VERSION
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../script_helpers.sh"
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/package/*.deb)
((${#debs[@]} == 1)) || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}

control() { dpkg-deb -f "$deb" "$1"; }
[[ $(control Package) == tessary-cli ]] || fail "Package: $(control Package)"
[[ $(control Version) == "$version" ]] || fail "Version: $(control Version)"
[[ $(control Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(control Architecture)"
[[ $(control Description) == "converts plain text files into HTML pages"* ]] || fail "Description: $(control Description)"
[[ $(control Depends) == *libc6* && $(control Depends) == *libuchardet0* ]] || fail "Depends: $(control Depends)"
[[ $(basename "$deb") == "tessary-cli_${version}_$(dpkg --print-architecture).deb" ]] || fail "file name: $(basename "$deb")"

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)
expected=$'./usr/bin/tessary-cli\n./usr/share/doc/tessary-cli/changelog.gz\n./usr/share/doc/tessary-cli/copyright\n./usr/share/man/man1/tessary-cli.1.gz'
[[ $files == "$expected" ]] || fail "files: $files"

dpkg -x "$deb" "$work/root"
newest=$(zcat "$work/root/usr/share/doc/tessary-cli/changelog.gz" | head -n 1)
[[ $newest == "tessary-cli ($version) "* ]] || fail "the changelog's newest entry is not $version: $newest"
# Debian's machine-readable format, with the licence's terms.
copyright=$(cat "$work/root/usr/share/doc/tessary-cli/copyright")
[[ $copyright == "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"$'\n'* &&
   $copyright == *$'\nLicense: Expat\n Permission is hereby granted, free of charge,'*$'\n SOFTWARE.' ]] ||
  fail "the copyright file has no Expat licence: $(head -n 12 <<<"$copyright")"
program=$work/root/usr/bin/tessary-cli
[[ $("$program" --version) == "tessary-cli $version" ]] || fail "--version: $("$program" --version)"
page=$(printf 'a<b' | "$program" -)
[[ $page == $'<HTML><BODY>\r\na&lt;b</BODY></HTML>' ]] || fail "page: $page"

manual=$work/root/usr/share/man/man1/tessary-cli.1.gz
MANWIDTH=80 man --warnings -l "$manual" >"$work/man.txt" 2>"$work/man.err" || fail "man -l failed"
[[ ! -s $work/man.err ]] || fail "man -l warned: $(cat "$work/man.err")"
grep -q 'tessary-cli - convert plain text files into HTML pages' "$work/man.txt" || fail "man page: no NAME line"
warnings=$(zcat "$manual" | groff -man -ww -z 2>&1) || fail "groff failed"
[[ -z $warnings ]] || fail "groff -ww warned: $warnings"
# Errors and warnings; the informational tags are about build flags.
lint=$(lintian --fail-on none --tag-display-limit 0 "$deb" 2>/dev/null) || fail "lintian could not check the package"
lint=$(grep -E '^[EW]: ' <<<"$lint" || true)
[[ -z $lint ]] || fail "lintian: $lint"

# An empty system: dpkg's database and nothing else.
root=$work/system
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends --force-not-root -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
[[ -x $root/usr/bin/tessary-cli && -f $root/usr/share/man/man1/tessary-cli.1.gz ]] || fail "not installed"
dpkg --root="$root" --force-not-root -r tessary-cli >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -r"; }
left=$(find "$root" -path "$root/var/lib/dpkg" -prune -o ! -type d -print)
[[ -z $left ]] || fail "left after removal: $left"
echo "package_test: $(basename "$deb") installs, runs and removes cleanly"
