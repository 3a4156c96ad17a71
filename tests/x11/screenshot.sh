#!/usr/bin/env bash
# Shows the Linux keyhammer on a virtual display and saves a picture of its window; with
# "menu", of its options menu open, staying on top ticked; "english" and "english-menu" the
# same in English; "bindings", of the bindings dialog with two bindings.
# Usage: screenshot.sh PROGRAM OUTPUT.png [DPI|menu|english|english-menu|bindings]  (DPI: the
# desktop's Xft.dpi, 96 when left out)
set -euo pipefail
program=$(realpath "$1")
output=$(realpath -m "$2")
source "$(dirname "$0")/../sessions/xvfb-session.sh"

xvfb_session_start
work=$(mktemp -d)
mode=${3:-}
write_screenshot_settings "$mode" "$work"
if [ -n "$mode" ] && [ "${mode%menu}" = "$mode" ] && [ "$mode" != english ] &&
  [ "$mode" != bindings ]; then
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
elif [ "$mode" = bindings ]; then
  # The menu's last item: down past the switches (the greyed first one aside) and the other
  # two dialogs.
  xdotool mousemove 100 50 click 3
  sleep 1
  xdotool key --delay 50 Down Down Down Down Down Down Down Down Down Down Down Down Down Return
  dialog=""
  for _ in $(seq 50); do
    # Its title is not ASCII, which xdotool's search does not match.
    dialog=$(xwininfo -root -tree | awk '/"複数の連打"/ { print $1; exit }') && [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || { echo "the dialog did not appear" >&2; exit 1; }
  sleep 1
  import -window "$dialog" "$output"
else
  import -window "$window" "$output"
fi
echo "wrote $output"
