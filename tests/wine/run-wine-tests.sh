#!/usr/bin/env bash
# Runs the real Keyhammer.exe and its end-to-end driver under Wine on a virtual display.
# Usage: run-wine-tests.sh WINDOWS_BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-session.sh"

wine_session_start "$build/wineprefix"
trap wine_session_end EXIT
work=$(mktemp -d)
trap 'wine_session_end; rm -rf "$work"' EXIT

wine "$build/tests/wine/keyhammer_wine_tests.exe" \
  "$(winepath -w "$build/Keyhammer.exe")" "$(winepath -w "$work")" "${@:2}"
