#!/usr/bin/env bash
# Runs the real Keyhammer.exe and its end-to-end driver under Wine on a virtual display.
# Usage: run-wine-tests.sh WINDOWS_BUILD_DIR WINDOW_STATE_KEEPER [gtest arguments]
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/wine-session.sh"

wine_session_start "$build/wineprefix"
"$2" &
keeper=$!
work=$(mktemp -d)
# The bells the display rings, for the tests of the beeps; built beside the keeper.
"$(dirname "$2")/bell_counter" "$work/bells" &
bells=$!
trap 'kill $keeper $bells 2>/dev/null || true; wine_session_end; rm -rf "$work"' EXIT

wine "$build/tests/wine/keyhammer_wine_tests.exe" \
  "$(winepath -w "$build/Keyhammer.exe")" "$(winepath -w "$work")" "${@:3}"
