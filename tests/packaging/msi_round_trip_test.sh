#!/usr/bin/env bash
# The installer as a user meets it, under Wine on a prefix of its own: installs
# it silently, checks the files, the Start menu shortcut, the "Open with"
# registration and the Installed apps entry, opens a text through the
# registered open command, upgrades to a higher version, refuses the older one
# then, uninstalls, and checks that the prefix is as it was before.
#   msi_round_trip_test.sh MSI ITS_FILES VERSION BUILD_MSI.cmake MSI_SETTINGS.cmake
#                          OPEN_COMMAND.exe WINDOW_PROBE.exe ICON WORK_FOLDER PREFIX
# Needs $DISPLAY (xvfb-run gives one) and xdotool. Wine does not show the
# per-user classes (HKCU\Software\Classes) in HKEY_CLASSES_ROOT and has no
# "Open with" dialog: the registration is checked as registry data, and its
# open command is run as the shell runs it.
set -euo pipefail
msi=$1 files=$2 version=$3 build_msi=$4 settings=$5 open_command=$6 probe=$7 icon=$8 work=$9 prefix=${10}
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/script_helpers.sh"

rm -rf "$work"
mkdir -p "$work"
evidence=$work

# Per user and without elevation: no ALLUSERS, and the summary's bit for
# "no elevated privileges needed" (8) set.
msiinfo export "$msi" Property | grep -q '^ALLUSERS' && fail "the installer sets ALLUSERS"
source_flags=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
((source_flags & 8)) || fail "the installer asks for elevation (Source: $source_flags)"

# The same files packaged as the next patch version.
IFS=. read -r major minor patch <<<"$version"
higher=$major.$minor.$((patch + 1))
higher_msi=$work/Tessary-$higher-win32.msi
higher_files=$work/files
cmake -DSETTINGS="$settings" -DVERSION="$higher" -DFILES="$higher_files" -DOUTPUT="$higher_msi" -P "$build_msi" \
  >"$work/build.log" 2>&1 || fail "could not build $higher_msi: $(tail -n 5 "$work/build.log")"
# A build that fails says so and leaves no installer: without the icon (wixl
# fails), and without a build to install the files from.
for broken in 'ICON [[/missing/tessary.ico]]' 'BUILD [[/missing/build]]'; do
  sed "s|^set(${broken%% *} .*|set($broken)|" "$settings" >"$work/broken-settings.cmake"
  echo "an older installer" >"$work/broken.msi"
  cmake -DSETTINGS="$work/broken-settings.cmake" -DVERSION="$version" -DFILES="$work/broken-files" \
    -DOUTPUT="$work/broken.msi" -P "$build_msi" >/dev/null 2>&1 && fail "the build without ${broken%% *} succeeded"
  [[ ! -e $work/broken.msi ]] || fail "the build without ${broken%% *} left $work/broken.msi"
done
setting() { sed -n "s/^set($1 \[\[\(.*\)\]\])\$/\1/p" "$settings"; }
publisher=$(setting MANUFACTURER) home_page=$(setting HOME_PAGE)
kibibytes=$(find "$files" -type f -printf '%s\n' | awk '{ sum += $1 } END { print int((sum + 1023) / 1024) }')

# A prefix is kept only from a run that passed, which left it as it found it.
[[ -f $prefix/.clean ]] || rm -rf "$prefix"
rm -f "$prefix/.clean"
# Wine's menu builder would put the shortcut into the desktop's menus, outside the prefix.
source "$root/scripts/wine-env.sh" --server "$prefix" winemenubuilder.exe=d
trap wine_stop_server EXIT

# The Unix path of a path on C:, the prefix's drive_c.
unix_path() {
  local path=${1#C:\\}
  printf '%s/drive_c/%s' "$prefix" "${path//\\//}"
}
IFS='|' read -r local_app_data app_data < <(wine cmd /c 'echo %LOCALAPPDATA%^|%APPDATA%' </dev/null | tr -d '\r')
folder="$local_app_data\\Programs\\Tessary"
shortcut="$app_data\\Microsoft\\Windows\\Start Menu\\Programs\\Tessary.lnk"

# Every file of the prefix, and the user's registry with the machine's part that
# installers write. Left out: the folders and the empty keys that Windows
# Installer makes for its own records, as a Windows has them from the start; the
# display settings that Wine keeps for itself while windows are shown; and the
# recent documents, which the program adds to as it is used and which stay
# after an uninstall on Windows too.
list_files() {
  (cd "$prefix/drive_c" && find . | LC_ALL=C sort |
    grep -vx -e '\./windows/Installer' -e '\./users/[^/]*/AppData/Roaming/Microsoft/Installer' \
      -e '\./users/[^/]*/AppData/Roaming/Microsoft/Windows/Recent/.*') >"$work/$1-files.txt"
}
registry_text() {
  iconv -f UTF-16LE -t UTF-8 "$1" | tr -d '\r' | awk -v RS= -v ORS='\n\n' '
    !(index($0, "\n") == 0 && $0 ~ /^\[HKEY_[A-Z_]+\\Software\\Microsoft\\(Windows\\CurrentVersion\\)?Installer[]\\]/) &&
    index($0, "[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters") != 1 &&
    index($0, "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\RecentDocs") != 1'
}
snapshot() {
  list_files "$1"
  wine reg export HKCU "$(windows_path "$work/$1-user.reg")" /y </dev/null >/dev/null
  wine reg export 'HKLM\Software\Microsoft\Windows\CurrentVersion' "$(windows_path "$work/$1-machine.reg")" /y \
    </dev/null >/dev/null
}
registry() { wine reg query "$@" </dev/null 2>/dev/null | tr -d '\r'; }
msiexec() { wine msiexec "$@" /qn </dev/null >/dev/null 2>&1; }

# Installed apps: one entry, "{PRODUCT-CODE}|||Tessary".
entries() { wine uninstaller --list </dev/null | tr -d '\r' | grep -F '|||Tessary' || true; }
# The one entry of VERSION, with every value Installed apps shows.
check_entry() {
  local list code key values icon_path
  list=$(entries)
  [[ $list =~ ^\{[0-9A-F-]{36}\}\|\|\|Tessary$ ]] || fail "Installed apps lists \"$list\", not one Tessary"
  code=${list%%|*}
  key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$code"
  values=$(registry "$key")
  for value in "DisplayName    REG_SZ    Tessary" "DisplayVersion    REG_SZ    $1" \
    "Publisher    REG_SZ    $publisher" "URLInfoAbout    REG_SZ    $home_page" "Size    REG_SZ    $kibibytes" \
    "NoModify    REG_DWORD    0x1" "NoRepair    REG_DWORD    0x1" \
    "UninstallString    REG_EXPAND_SZ    MsiExec.exe /X$code"; do
    grep -qxF "    $value" <<<"$values" ||
      fail "the entry has \"$(grep -F "    ${value%%    *}    " <<<"$values")\", not \"$value\""
  done
  icon_path=$(registry 'HKCU\Software\Microsoft\Installer\Products' /s | sed -n 's/^    ProductIcon    REG_SZ    //p')
  { [[ -n $icon_path ]] && cmp -s "$icon" "$(unix_path "$icon_path")"; } || fail "the entry's icon is \"$icon_path\""
  echo "$code"
}

# The user's classes hold the registration and nothing else, all of it pointing
# at the installed program. One line for each value and each empty key, named
# below HKCU\Software\Classes, sorted.
classes() {
  registry 'HKCU\Software\Classes' /s |
    awk '/^HKEY_/ { key = $0; print key; next } /^    / { print key $0 }' | sed 's/ *$//' | LC_ALL=C sort |
    awk 'NR > 1 && !(index($0, last " ") == 1 || index($0, last "\\") == 1) { print last } { last = $0 }
         END { if (NR) print last }' |
    sed 's/^HKEY_CURRENT_USER\\Software\\Classes\\//'
}
command="\"$folder\\Tessary.exe\" \"%1\""
registration=$(cat <<TEXT
.log\OpenWithList\Tessary.exe
.log\OpenWithProgids    Tessary.TextFile    REG_SZ
.text\OpenWithList\Tessary.exe
.text\OpenWithProgids    Tessary.TextFile    REG_SZ
.txt\OpenWithList\Tessary.exe
.txt\OpenWithProgids    Tessary.TextFile    REG_SZ
Applications\Tessary.exe    FriendlyAppName    REG_SZ    Tessary
Applications\Tessary.exe\SupportedTypes    .log    REG_SZ
Applications\Tessary.exe\SupportedTypes    .text    REG_SZ
Applications\Tessary.exe\SupportedTypes    .txt    REG_SZ
Applications\Tessary.exe\shell\open\command    (Default)    REG_SZ    $command
Tessary.TextFile    (Default)    REG_SZ    Text file
Tessary.TextFile\shell\open\command    (Default)    REG_SZ    $command
TEXT
)
# The files of folder $1 installed, the shortcut and the registration.
check_installed() {
  diff -r "$1" "$(unix_path "$folder")" >/dev/null || fail "$folder does not hold the files of $1"
  grep -qaF "$folder\\Tessary.exe" "$(unix_path "$shortcut")" || fail "$shortcut does not lead to Tessary.exe"
  local actual
  actual=$(classes)
  [[ $actual == "$registration" ]] || fail "the registration differs: $(differences "$registration" "$actual")"
}

snapshot before
msiexec /i "$(windows_path "$msi")" '/l*' "$(windows_path "$work/install.log")" || fail "msiexec /i failed; see $work/install.log"
# The files it added: the programs' folder, the shortcut, and Windows Installer's
# copy of the package and of the icon.
list_files installed
added=$(LC_ALL=C comm -13 "$work/before-files.txt" "$work/installed-files.txt")
expected=$(for path in "$local_app_data\\Programs" "$folder" "$folder"\\{LICENSE.txt,Tessary.exe,readme.txt,tessary-cli.exe} \
  "$shortcut" "$app_data\\Microsoft\\Installer\\{CODE}" "$app_data\\Microsoft\\Installer\\{CODE}\\tessary.ico" \
  'C:\windows\Installer\PACKAGE.msi'; do
  path=$(unix_path "$path")
  echo ".${path#"$prefix/drive_c"}"
done | LC_ALL=C sort)
actual=$(sed -e 's|/{[0-9A-F-]\{36\}}|/{CODE}|' -e 's|^\./windows/Installer/[0-9a-f]*\.msi$|./windows/Installer/PACKAGE.msi|' \
  <<<"$added" | LC_ALL=C sort)
[[ $actual == "$expected" ]] || fail "the installation added other files: $(differences "$expected" "$actual")"
check_installed "$files"
code=$(check_entry "$version")
wine reg query 'HKCU\Software\Tessary' </dev/null >/dev/null 2>&1 && fail "the installer wrote HKCU\\Software\\Tessary"

# Opened as "Open with" opens it, Tessary shows the text as its source.
text="$work/notes and more.txt"
printf 'a<b\r\n' >"$text"
wine "$open_command" 'Software\Classes\Applications\Tessary.exe\shell\open\command' "$(windows_path "$text")" \
  </dev/null >"$work/open.out" 2>"$work/open.err" &
opener=$!
main="Tessary $major.$minor"
wait_for_window "$main" shown "$opener"
list_windows "$probe"
# The source edit is control 2, the destination 5; column 8 is a control's text.
source_field=$(field "$main" 2 8) destination_field=$(field "$main" 5 8)
[[ $source_field == "$(windows_path "$text")" ]] || fail "the source field holds \"$source_field\""
[[ $destination_field == "$(windows_path "${text%.txt}.html")" ]] ||
  fail "the destination field holds \"$destination_field\""
# taskkill without /f asks the window to close, as closing it does.
wine taskkill /im Tessary.exe </dev/null >/dev/null 2>&1 || fail "taskkill found no Tessary.exe"
for _ in $(seq 100); do kill -0 "$opener" 2>/dev/null || break; sleep 0.1; done
kill -0 "$opener" 2>/dev/null && fail "Tessary.exe still runs after taskkill"
status=0
wait "$opener" || status=$?
[[ $status == 1 ]] || fail "Tessary.exe ended with $status"
[[ $(tr -d '\r' <"$work/open.out") == "${command/\%1/$(windows_path "$text")}" ]] ||
  fail "the open command started $(cat "$work/open.out")"

# The switches the program remembers, as it writes them at each Convert:
# kept by an upgrade, removed with the program.
wine reg add 'HKCU\Software\Tessary' /v UsePreTag /t REG_DWORD /d 1 /f </dev/null >/dev/null 2>&1
wine reg add 'HKCU\Software\Tessary' /v ReplaceQuotes /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
kept() { wine reg query 'HKCU\Software\Tessary' </dev/null 2>/dev/null | tr -d '\r' | awk '$2 == "REG_DWORD" { print $1 "=" $3 }' | sort | tr '\n' ' '; }
switches_before=$(kept)

# The higher version replaces this one; the lower one is refused then.
msiexec /i "$(windows_path "$higher_msi")" '/l*' "$(windows_path "$work/upgrade.log")" ||
  fail "msiexec /i of $higher failed; see $work/upgrade.log"
check_installed "$higher_files"
[[ $(kept) == "$switches_before" ]] || fail "the upgrade kept the switches \"$(kept)\" of \"$switches_before\""
higher_code=$(check_entry "$higher")
[[ $higher_code != "$code" ]] || fail "both versions have the product code $code"
msiexec /i "$(windows_path "$msi")" '/l*' "$(windows_path "$work/downgrade.log")" &&
  fail "the older version installed over the newer"
[[ $(entries) == "$higher_code|||Tessary" ]] || fail "after the older version Installed apps lists $(entries)"

# The text encoding the program remembers, as it writes it when chosen, goes
# with the program too.
wine reg add 'HKCU\Software\Tessary' /v LegacyCharset /t REG_SZ /d KOI8-R /f </dev/null >/dev/null 2>&1
# Installed apps' Uninstall runs the entry's UninstallString.
msiexec /X"$higher_code" '/l*' "$(windows_path "$work/uninstall.log")" || fail "msiexec /X failed; see $work/uninstall.log"
[[ -z $(entries) ]] || fail "Installed apps still lists $(entries)"
snapshot uninstalled
for part in user machine; do
  before=$(registry_text "$work/before-$part.reg") after=$(registry_text "$work/uninstalled-$part.reg")
  [[ $after == "$before" ]] || fail "the $part registry differs after the uninstall: $(differences "$before" "$after")"
done
before=$(cat "$work/before-files.txt") after=$(cat "$work/uninstalled-files.txt")
[[ $after == "$before" ]] || fail "the files differ after the uninstall: $(differences "$before" "$after")"

touch "$prefix/.clean"
echo "msi_round_trip: $(basename "$msi") and $higher install, open a text, upgrade and uninstall cleanly"
