#!/usr/bin/env bash
# Shows the Linux keyhammer on a virtual display and saves a picture of its window; with
# "menu", of its options menu open, staying on top ticked; "english" and "english-menu" the
# same in English.
# Usage: screenshot.sh PROGRAM OUTPUT.png [DPI|menu|english|english-menu]  (DPI: the desktop's
# Xft.dpi, 96 when left out)
set -euo pipefail
program=$(realpath "$1")
output=$(realpath -m "$2")
source "$(dirname "$0")/../xvfb-session.sh"

xvfb_session_start
work=$(mktemp -d)
mode=${3:-}
write_screenshot_settings "$mode" "$work"
if [ -n "$mode" ] && [ "${mode%menu}" = "$mode" ] && [ "$mode" != english ]; then
  echo "Xft.dpi: $3" | xrdb -nocpp -merge
fi
(cd "$work" && exec "$program") &
trap 'kill $! 2>/dev/null || true; xvfb_session_end; rm -rf "$work"' EXIT
window=$(wait_for_keyhammer_window)
sleep 1
mkdir -p "$(dirname "$output")"
if [ "${mode%menu}" != "$mode" ]; then
  xdotool mousemove 100 50 click 3
  sleep 1
  # English items are longer.
  width=300
  [ "$mode" = english-menu ] && width=400
  import -window root -crop "${width}x220+0+0" +repage "$output"
else
  import -window "$window" "$output"
fi
echo "wrote $output"
