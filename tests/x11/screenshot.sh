#!/usr/bin/env bash
# Shows the Linux keyhammer on a virtual display and saves a picture of its window.
# Usage: screenshot.sh PROGRAM OUTPUT.png [DPI]  (DPI: the desktop's Xft.dpi, 96 when left out)
set -euo pipefail
program=$(realpath "$1")
output=$(realpath -m "$2")
source "$(dirname "$0")/../xvfb-session.sh"

xvfb_session_start
if [ -n "${3:-}" ]; then
  echo "Xft.dpi: $3" | xrdb -nocpp -merge
fi
work=$(mktemp -d)
(cd "$work" && exec "$program") &
trap 'kill $! 2>/dev/null || true; xvfb_session_end; rm -rf "$work"' EXIT
window=$(wait_for_keyhammer_window)
sleep 1
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "wrote $output"
