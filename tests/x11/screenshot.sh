#!/usr/bin/env bash
# Shows the Linux keyhammer on a virtual display and saves a picture of its window; with
# "menu", of its options menu open, staying on top ticked.
# Usage: screenshot.sh PROGRAM OUTPUT.png [DPI|menu]  (DPI: the desktop's Xft.dpi, 96 when
# left out)
set -euo pipefail
program=$(realpath "$1")
output=$(realpath -m "$2")
source "$(dirname "$0")/../xvfb-session.sh"

xvfb_session_start
work=$(mktemp -d)
if [ "${3:-}" = menu ]; then
  printf '[Options]\nTopMost=1\n' >"$work/conf.ini"
elif [ -n "${3:-}" ]; then
  echo "Xft.dpi: $3" | xrdb -nocpp -merge
fi
(cd "$work" && exec "$program") &
trap 'kill $! 2>/dev/null || true; xvfb_session_end; rm -rf "$work"' EXIT
window=$(wait_for_keyhammer_window)
sleep 1
mkdir -p "$(dirname "$output")"
if [ "${3:-}" = menu ]; then
  xdotool mousemove 100 50 click 3
  sleep 1
  import -window root -crop 300x220+0+0 +repage "$output"
else
  import -window "$window" "$output"
fi
echo "wrote $output"
