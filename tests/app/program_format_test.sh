#!/usr/bin/env bash
# Checks the built Tessary.exe: PE32 for i386, GUI subsystem, linked statically
# (it imports only the system's own DLLs).   program_format_test.sh TESSARY.exe
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../script_helpers.sh"
headers=$(i686-w64-mingw32-objdump -p "$1")
grep -q 'file format pei-i386' <<<"$headers" || fail "not a PE32 i386 image"
grep -Eq '^Magic[[:space:]]+010b' <<<"$headers" || fail "not PE32 (optional header magic)"
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not the Windows GUI subsystem"
imports=$(awk '/DLL Name:/ { print toupper($3) }' <<<"$headers" | sort -u)
system="ADVAPI32.DLL COMCTL32.DLL COMDLG32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL OLE32.DLL SHELL32.DLL USER32.DLL"
for dll in $imports; do
  [[ " $system " == *" $dll "* ]] || fail "imports $dll, which a bare Windows does not have"
done
echo "Tessary.exe: PE32 i386 GUI, imports $(echo $imports)"
