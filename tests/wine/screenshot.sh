#!/usr/bin/env bash
# Shows Keyhammer.exe under Wine on a virtual display and saves a picture of its window.
# Usage: screenshot.sh WINDOWS_BUILD_DIR OUTPUT.png
set -euo pipefail
build=$(cd "$1" && pwd)
output=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-session.sh"

wine_session_start "$build/wineprefix"
work=$(mktemp -d)
trap 'wine_session_end; rm -rf "$work"' EXIT
printf '[Main]\r\nTop=20\r\nLeft=20\r\n' >"$work/conf.ini"
(cd "$work" && wine "$build/Keyhammer.exe" &)
window=""
for _ in $(seq 100); do
  window=$(xdotool search --name '^Keyhammer \[' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the window did not appear" >&2; exit 1; }
sleep 1
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "wrote $output"
