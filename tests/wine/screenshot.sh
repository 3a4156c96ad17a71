#!/usr/bin/env bash
# Shows Keyhammer.exe under Wine on a virtual display and saves a picture of its window.
# Usage: screenshot.sh WINDOWS_BUILD_DIR OUTPUT.png
set -euo pipefail
build=$(cd "$1" && pwd)
output=$(realpath -m "$2")
source "$(dirname "$0")/wine-session.sh"

wine_session_start "$build/wineprefix"
work=$(mktemp -d)
trap 'wine_session_end; rm -rf "$work"' EXIT
(cd "$work" && wine "$build/Keyhammer.exe" &)
window=$(wait_for_keyhammer_window)
sleep 1
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "wrote $output"
