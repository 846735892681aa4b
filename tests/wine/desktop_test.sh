#!/usr/bin/env bash
# Works the real morvane_desktop.exe as a user would, in a folder with a Thai name. Needs scripts/windows/with-wine.
# Where KAVOLIN_SCREENSHOTS names a folder, it leaves pictures there.
#
#   desktop_test.sh BUNDLE LINUX-SERVER SERVER-ADDRESS DPI
set -euo pipefail
bundle=$1 server=$2 listen=${3#http://} dpi=$4
email=somchai@example.com password='correct horse battery'

fail() { echo "FAILED: $*" >&2; exit 1; }

# eventually WHAT COMMAND...
eventually() {
  local deadline=$((SECONDS + 120))
  until "${@:2}" &>/dev/null; do
    ((SECONDS < deadline)) || { photograph failure; fail "gave up waiting until $1"; }
    sleep 0.2
  done
}

set_dpi() { wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null; }
find_window() { xdotool search --onlyvisible --name '^Kavolin \(Kavolin\)$'; }
has_focus() { [[ $(xdotool getwindowfocus) == "$window" ]]; }
has_ended() { ! kill -0 "$program"; }
photograph() { [[ -z ${KAVOLIN_SCREENSHOTS:-} ]] || import -window "${window:-root}" "$KAVOLIN_SCREENSHOTS/wine_$1_$dpi.png"; }
is_page_at() { [[ $(import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:) == *'#F3F6FA'* ]]; }
is_dark_at() { [[ $(import -window "$window" -crop "1x1+$1+$2" -depth 8 txt:) == *'#'[0-7]* ]]; }
scaled() { echo $(($1 * dpi / 96)); }
# The menu, without the search field.
menu() { import -window "$window" -crop "$(scaled 290)x$(scaled 560)+0+$(scaled 130)" "$work/menu_$1.png"; }

# The program's server address is fixed when it is built, so two checkouts take turns at that port.
exec 8>"/tmp/kavolin-port-${listen##*:}.lock"
flock 8

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; wait; set_dpi 96; rm -rf "$work"' EXIT
settings=$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Kavolin/morvane_settings.json
rm -f "$settings"
set_dpi "$dpi"

installed="$work/โปรแกรม บัญชี"
mkdir "$installed"
cp "$bundle/morvane_desktop.exe" "$installed"
code=0
wine "$installed/morvane_desktop.exe" 2>"$work/errors" || code=$?
((code == 1)) || fail "exit code $code without app.so"
grep -qF 'Failed to create view controller.' "$work/errors" || fail "no message without app.so"

"$server" user add --data "$work/server" --email $email --name 'สมชาย ใจดี' <<<"$password"
"$server" serve --data "$work/server" --listen "$listen" >"$work/server.log" &
eventually "the server listens" grep listening "$work/server.log"

cp -R "$bundle/data" "$bundle/engine" "$installed"
wine "$installed/morvane_desktop.exe" &
program=$!
eventually "the window shows" find_window
window=$(find_window)
eventually "it has the keyboard" has_focus
eventually "the login page is painted" is_page_at $((1260 * dpi / 96)) 2
photograph login

xdotool type "$email"
xdotool key Tab
xdotool type "$password"
xdotool key Return
eventually "the login is remembered" grep -F $email "$settings"

# A folder chosen in the system's dialog starts a job that disables the button; typing must not then filter the menu.
wine "$bundle/sample_company.exe" "$(winepath -w "$work/DATA01")" --documents 5
eventually "the home page is painted" is_dark_at "$(scaled 1000)" "$(scaled 150)"
xdotool mousemove --window "$window" "$(scaled 438)" "$(scaled 225)" click 1
eventually "the folder dialog shows" xdotool search --onlyvisible --name '^Select Folder$'
xdotool type "$(winepath -w "$work/DATA01")"
xdotool key Return
eventually "the folder is connected" grep -F DATA01 "$settings"
sleep 1
xdotool windowactivate --sync "$window" # As Windows gives the window back its keyboard.
menu before
xdotool type 50
sleep 1
menu after
photograph folder_chosen
[[ $(compare -metric AE "$work/menu_before.png" "$work/menu_after.png" null: 2>&1) == 0 ]] || fail "typing filtered the menu"

width=$((1500 * dpi / 96)) height=$((860 * dpi / 96))
xdotool windowsize "$window" $width $height
eventually "the page fills the larger window" is_page_at $((width - 20 * dpi / 96)) $((height - 2))
photograph home

xdotool key alt+F4
eventually "the program ends" has_ended
wait "$program" || fail "exit code $? after closing"
