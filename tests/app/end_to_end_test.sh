#!/usr/bin/env bash
# Drives the real Tessary.exe as a user does, with the X server's keyboard and
# mouse: a conversion by keyboard alone, two failed conversions, a source typed
# in two goes, one through the open dialog, and, at 144 dpi, one of a file
# named on the command line with the switches remembered from the first run;
# checking the message boxes, the status line and the pages on disk byte for byte;
# and a charset named for a legacy text in the system menu, by keyboard.
#   end_to_end_test.sh PREFIX TESSARY.exe WINDOW_PROBE.exe WORK_FOLDER SCREENSHOT.png START_SCREENSHOT.png DPI_SCREENSHOT.png MENU_SCREENSHOT.png
# Needs $DISPLAY (xvfb-run gives one), xdotool and ImageMagick's import.
set -euo pipefail
prefix=$1 tessary=$2 probe=$3 work=$4 screenshot=$5 start_screenshot=$6 dpi_screenshot=$7 menu_screenshot=$8
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
source "$root/tests/script_helpers.sh"
source "$root/scripts/wine-env.sh" "$prefix"

rm -rf "$work"
mkdir -p "$work"
# On failure the screen and the last listing are kept beside the test's files.
evidence=$work
printf 'Tom & Jerry say "hi" <b>\r\nline two\r\n' >"$work/notes.txt"
printf '%s' '<HTML><HEAD><TITLE>Notes & <more></TITLE></HEAD><BODY><PRE>' \
  'Tom &amp; Jerry say &quot;hi&quot; &lt;b&gt;<BR>'$'\r\n''line two<BR>'$'\r\n' \
  '</PRE>'$'\r\n''</BODY></HTML>' >"$work/expected.html"

# The first start knows no switches from before; the 144 dpi run sets the
# system's DPI, which goes again whatever happens.
desktop='HKCU\Control Panel\Desktop'
wine reg delete 'HKCU\Software\Tessary' /f >/dev/null 2>&1 || true
tessary_pid=""
trap '[[ $tessary_pid ]] && kill "$tessary_pid" 2>/dev/null; wine reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1 || true' EXIT
start_tessary() {
  # Wine reads a Unix command line in the locale's encoding.
  LC_ALL=C.UTF-8 wine "$tessary" "$@" >>"$work/tessary.out" 2>>"$work/tessary.err" </dev/null &
  tessary_pid=$!
}

# Waits until exactly that many menus are open.
wait_for_menus() {
  for _ in $(seq 50); do
    list_windows "$probe"
    [[ $(grep -c '^menu' <<<"$listing") == "$1" ]] && return 0
    sleep 0.1
  done
  fail "not $1 menus open"
}
# The centre of the first control of that class whose text begins with the
# given one (handed over in the environment, where awk leaves backslashes be).
centre_of() {
  text=$3 awk -F'\t' -v w="$1" -v c="$2" \
    '$1 == "control" && $2 == w && $4 == c && index($8, ENVIRON["text"]) == 1 { print $5; exit }' <<<"$listing"
}
click_at() {
  [[ $1 ]] || fail "nothing to click at"
  xdotool mousemove "${1%,*}" "${1#*,}" click 1
}

# The numbers of the main window's controls.
source_edit=2 destination_edit=5 title_edit=8 pre_switch=9 status_label=15 convert_button=19
main="Tessary 1.0"

# Replaces an edit's text by typing, after clicking into it.
type_into() {
  click_at "$(field "$main" "$1" 5)"
  xdotool key End shift+Home
  if [[ $2 ]]; then xdotool type --delay 5 "$2"; else xdotool key Delete; fi
}

# A box whose text begins with the message is up, while the status line matches.
expect_box() {
  local message=$1 status=$2
  wait_for_window Tessary
  list_windows "$probe"
  [[ $(centre_of Tessary Static "$message") ]] || fail "no box saying \"$message\": $listing"
  [[ $(field "$main" $status_label 8) =~ $status ]] || fail "status \"$(field "$main" $status_label 8)\" while \"$message\" is up"
}

answer_box() {
  click_at "$(centre_of Tessary Button "$1")"
  wait_for_window Tessary gone
  list_windows "$probe"
}

# The client area of the main window, on the screen.
shoot_main_window() {
  local geometry left top right bottom
  geometry=$(awk -F'\t' -v w="$main" '$1 == "window" && $2 == w { print $3; exit }' <<<"$listing")
  IFS=, read -r left top right bottom <<<"$geometry"
  import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage "$1"
}

# Ends the program with Alt+F4, which must end it with exit code 1.
close_main_window() {
  click_at "$(field "$main" $status_label 5)"
  xdotool key alt+F4
  for _ in $(seq 50); do kill -0 "$tessary_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$tessary_pid" 2>/dev/null && fail "Tessary.exe still runs after Alt+F4"
  local status=0
  wait "$tessary_pid" || status=$?
  tessary_pid=""
  [[ $status == 1 ]] || fail "Tessary.exe ended with $status"
}

start_tessary
wait_for_window "$main" shown "$tessary_pid"
list_windows "$probe"
[[ $(field "$main" $convert_button 8) == Convert ]] || fail "unexpected layout: $listing"
shoot_main_window "$start_screenshot"

# 1. By keyboard alone, from the field the focus starts in: the source, Tab to
# the title past the proposed destination, the title, Space on the first
# switch, Enter; and "n" for no in the question.
timeout 10 xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^$main\$" | head -1)" ||
  fail "the main window did not take the keyboard"
xdotool type --delay 5 "$(windows_path "$work/notes.txt")"
xdotool key Tab Tab Tab Tab
xdotool type --delay 5 "Notes & <more>"
xdotool key Tab space Return
expect_box "Show dest. file?" "^100% were processed in [0-9]+\.[0-9][0-9] sec\.\$"
xdotool key n
wait_for_window Tessary gone
cmp "$work/expected.html" "$work/notes.html" || fail "the keyboard's page differs from $work/expected.html"
rm "$work/notes.html"

# 2. A source that does not exist.
type_into $source_edit "$(windows_path "$work/missing.txt")"
type_into $destination_edit "$(windows_path "$work/notes.html")"
xdotool key ctrl+e
expect_box "Error while reading source file\\n$(windows_path "$work/missing.txt")\\n" "^\$"
answer_box OK
[[ -z $(field "$main" $status_label 8) ]] || fail "status not cleared after the read error"

# 3. A destination in a folder that does not exist: nothing was processed.
type_into $source_edit "$(windows_path "$work/notes.txt")"
type_into $destination_edit "$(windows_path "$work/missing folder/notes.html")"
xdotool key ctrl+e
expect_box "Error while writing dest. file\\n$(windows_path "$work/missing folder/notes.html")\\n" "^\$"
answer_box OK
[[ -z $(field "$main" $status_label 8) ]] || fail "status not cleared after the write error"
[[ ! -e "$work/missing folder" ]] || fail "the missing folder was created"

# 4. A source typed in two goes: the page goes beside the source typed last,
# not beside the half typed one, whose namesake stays as it was. The
# destination typed above holds until its field is emptied.
printf 'other file' >"$work/no.html"
type_into $destination_edit ""
type_into $source_edit "$(windows_path "$work/no")"
click_at "$(field "$main" $title_edit 5)"
list_windows "$probe"
[[ $(field "$main" $destination_edit 8) == "$(windows_path "$work/no.html")" ]] ||
  fail "destination \"$(field "$main" $destination_edit 8)\" for the half typed source"
click_at "$(field "$main" $source_edit 5)"
xdotool key End
xdotool type --delay 5 "tes.txt"
xdotool key ctrl+e
expect_box "Show dest. file?" "^100% were processed in "
answer_box "&No"
cmp "$work/expected.html" "$work/notes.html" || fail "the page of the source typed in two goes differs"
[[ $(cat "$work/no.html") == "other file" ]] || fail "the half typed source's namesake was replaced"
rm "$work/notes.html"

# 5. The source chosen in the open dialog, which proposes the destination.
type_into $source_edit ""
xdotool key ctrl+s
wait_for_window Open
timeout 10 xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Open$' | head -1)" ||
  fail "the open dialog did not take the keyboard"
xdotool type --delay 5 "$(windows_path "$work/notes.txt")"
xdotool key Return
wait_for_window Open gone
list_windows "$probe"
[[ $(field "$main" $destination_edit 8) == "$(windows_path "$work/notes.html")" ]] ||
  fail "destination \"$(field "$main" $destination_edit 8)\" was proposed"
type_into $title_edit "Notes & <more>"
[[ $(field "$main" $pre_switch 7) == 1 ]] || fail "the switch ticked by Space did not stay"
xdotool key ctrl+e
expect_box "Show dest. file?" "^100% were processed in [0-9]+\.[0-9][0-9] sec\.\$"
answer_box "&No"
cmp "$work/expected.html" "$work/notes.html" || fail "the page differs from $work/expected.html"
[[ $(field "$main" $status_label 8) =~ ^100%\ were\ processed\ in\ [0-9]+\.[0-9][0-9]\ sec\.$ ]] ||
  fail "status after the conversion: \"$(field "$main" $status_label 8)\""
shoot_main_window "$screenshot"

# A FIFO whose writer stays idle: the read blocks, and Esc still stops it.
mkfifo "$work/idle.fifo"
exec 3<>"$work/idle.fifo"
type_into $destination_edit ""
type_into $source_edit "$(windows_path "$work/idle.fifo")"
xdotool key ctrl+e
sleep 1
list_windows "$probe"
[[ $(field "$main" $status_label 8) == "Reading file" ]] || fail "status \"$(field "$main" $status_label 8)\" while the FIFO is read"
xdotool key Escape
for _ in $(seq 30); do
  list_windows "$probe"
  [[ $(field "$main" $status_label 8) == "Conversion stopped" ]] && break
  sleep 0.1
done
[[ $(field "$main" $status_label 8) == "Conversion stopped" ]] || fail "Esc did not stop the FIFO's conversion"
[[ $(field "$main" $convert_button 6) == 1 ]] || fail "Convert disabled after the FIFO's conversion stopped"
# Wine cannot cancel a read of a Unix FIFO: the conversion was left on its
# thread, and ends once its writer has gone.
exec 3>&-
for _ in $(seq 20); do
  compgen -G "$work/*.tmp" >/dev/null || break
  sleep 0.1
done
! compgen -G "$work/*.tmp" >/dev/null || fail "a temporary page was left: $(ls "$work" | tr '\n' ' ')"

# 6. Alt+Space, Text encoding, Cyrillic and its second charset, KOI8-R, by
# their access keys and arrows: the page of a legacy text declares it, and
# the choice is remembered.
printf '\xcf\xf0\xe8\xe2\xe5\xf2' >"$work/cyrillic.txt"
type_into $source_edit "$(windows_path "$work/cyrillic.txt")"
type_into $destination_edit "$(windows_path "$work/cyrillic.html")"
timeout 10 xdotool windowfocus --sync "$(xdotool search --onlyvisible --name "^$main\$" | head -1)" ||
  fail "the main window did not take the keyboard"
# The menu, its submenu and the family's open one after the other.
open_menus=0
for key in alt+space e c; do
  xdotool key "$key"
  open_menus=$((open_menus + 1))
  wait_for_menus $open_menus
done
xdotool key Down
sleep 0.3
import -window root "$menu_screenshot"
xdotool key Return
wait_for_menus 0
xdotool key ctrl+e
expect_box "Show dest. file?" "^100% were processed in "
answer_box "&No"
grep -q 'charset=KOI8-R">' "$work/cyrillic.html" || fail "the page does not declare KOI8-R: $(head -c 200 "$work/cyrillic.html")"
[[ $(wine reg query 'HKCU\Software\Tessary' /v LegacyCharset </dev/null | tr -d '\r') =~ REG_SZ[[:space:]]+KOI8-R ]] ||
  fail "KOI8-R was not remembered"
close_main_window

# 7. On a screen of 144 dpi, a file named on the command line, as "Open
# with" and "Send to" name it: it is the source with its destination beside
# it, the switches are those of the last conversion, and Ctrl+E converts it;
# the remembered charset leaves an ASCII text's page as it always was.
wine reg add "$desktop" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
source="$work/Привет мир.txt"
cp "$work/notes.txt" "$source"
start_tessary "$(windows_path "$source")"
wait_for_window "$main" shown "$tessary_pid"
list_windows "$probe"
[[ -n $(field "$main" $destination_edit 8) ]] || fail "no destination proposed for the command line's file"
[[ $(field "$main" $pre_switch 7) == 1 ]] || fail "the switches of the last run were not remembered"
type_into $title_edit "Notes & <more>"
xdotool key ctrl+e
expect_box "Show dest. file?" "^100% were processed in "
answer_box "&No"
cmp "$work/expected.html" "$work/Привет мир.html" || fail "the command line's page differs from $work/expected.html"
# Every command still works, About too.
click_at "$(centre_of "$main" Button "About...")"
wait_for_window "About Tessary 1.0"
xdotool key Escape
wait_for_window "About Tessary 1.0" gone
list_windows "$probe"
shoot_main_window "$dpi_screenshot"
close_main_window
echo "end to end: passed; screenshots in $start_screenshot, $screenshot, $menu_screenshot and $dpi_screenshot"
