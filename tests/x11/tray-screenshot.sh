#!/usr/bin/env bash
# Shows the Linux keyhammer's notification icon docked in an XEmbed tray (trayer) on a virtual
# display and saves one picture of the tray in each state, side by side: paused, running,
# waiting (a run with per-program settings and no application window in front).
# Usage: tray-screenshot.sh PROGRAM OUTPUT.png
set -euo pipefail
program=$(realpath "$1")
output=$(realpath -m "$2")
source "$(dirname "$0")/../sessions/xvfb-session.sh"

xvfb_session_start
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; xvfb_session_end; rm -rf "$work"' EXIT
trayer --edge top --align right --widthtype pixel --width 36 --height 28 >/dev/null 2>&1 &
# No session bus: the icon goes to the XEmbed tray.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent
screen_width=$(xdotool getdisplaygeometry | cut -d' ' -f1)
shot() {
  sleep 1
  import -window root -crop "36x28+$((screen_width - 36))+0" +repage "$work/$1.png"
}
run() {
  (cd "$work" && exec "$program") &
  wait_for_keyhammer_window >/dev/null
}
close() {
  kill -TERM "$!"
  wait "$!" || true
}

printf '[Main]\nTop=200\nLeft=200\n[Options]\nTray=1\n' >"$work/conf.ini"
run
shot paused
(cd "$work" && "$program" --start)
shot running
close
printf '[Options]\nProfiles=1\n' >>"$work/conf.ini"
run
(cd "$work" && "$program" --start)
shot waiting
close
mkdir -p "$(dirname "$output")"
convert "$work/paused.png" "$work/running.png" "$work/waiting.png" -bordercolor white \
  -border 6 +append -scale 300% "$output"
echo "wrote $output"
