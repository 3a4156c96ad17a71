#!/usr/bin/env bash
# Shows Keyhammer.exe under Wine on a virtual display and saves a picture of its window; with
# "menu", of its system menu open, staying on top ticked; "english" and "english-menu" the same
# in English.
# Usage: screenshot.sh WINDOWS_BUILD_DIR OUTPUT.png [menu|english|english-menu]
set -euo pipefail
build=$(cd "$1" && pwd)
output=$(realpath -m "$2")
source "$(dirname "$0")/wine-session.sh"

wine_session_start "$build/wineprefix"
work=$(mktemp -d)
trap 'wine_session_end; rm -rf "$work"' EXIT
mode=${3:-}
write_screenshot_settings "$mode" "$work"
(cd "$work" && wine "$build/Keyhammer.exe" &)
window=$(wait_for_keyhammer_window)
sleep 1
mkdir -p "$(dirname "$output")"
if [ "${mode%menu}" != "$mode" ]; then
  xdotool mousemove 400 300 windowfocus "$window" key alt+space
  sleep 1
  # English items are longer.
  width=300
  [ "$mode" = english-menu ] && width=420
  import -window root -crop "${width}x340+0+0" +repage "$output"
else
  import -window "$window" "$output"
fi
echo "wrote $output"
