#!/usr/bin/env bash
# Shows Keyhammer.exe's notification icon in Wine's stand-alone tray window on a virtual display
# and saves one picture of that window in each state, side by side: paused, running, waiting (a
# run with per-program settings and no application window in front).
# Usage: tray-screenshot.sh WINDOWS_BUILD_DIR OUTPUT.png
set -euo pipefail
build=$(cd "$1" && pwd)
output=$(realpath -m "$2")
source "$(dirname "$0")/wine-session.sh"

wine_session_start "$build/wineprefix"
work=$(mktemp -d)
trap 'wine_session_end; rm -rf "$work"' EXIT
shot() {
  sleep 1
  # The tray's first icon, with the tray's face around it.
  import -window "$(xdotool search --name '^Wine System Tray$' | head -n 1)" \
    -crop 20x20+0+0 +repage "$work/$1.png"
}
run() {
  (cd "$work" && wine "$build/Keyhammer.exe" &)
  wait_for_keyhammer_window >/dev/null
}
ask() {
  (cd "$work" && wine "$build/Keyhammer.exe" "$1")
}

# The window away from the tray's corner of the screen.
printf '[Main]\r\nTop=300\r\nLeft=300\r\n[Options]\r\nTray=1\r\n' >"$work/conf.ini"
run
shot paused
ask --start
shot running
# Closed as a user closes it (Alt+F4), then started again with per-program settings.
xdotool search --name '^Keyhammer \[' windowfocus --sync key alt+F4
for _ in $(seq 50); do
  xdotool search --name '^Keyhammer \[' >/dev/null 2>&1 || break
  sleep 0.2
done
printf 'Profiles=1\r\n' >>"$work/conf.ini"
run
ask --start
shot waiting
mkdir -p "$(dirname "$output")"
convert "$work/paused.png" "$work/running.png" "$work/waiting.png" -bordercolor white \
  -border 6 +append -scale 300% "$output"
echo "wrote $output"
