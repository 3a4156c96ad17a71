#!/usr/bin/env bash
# Runs the real Linux keyhammer and its end-to-end driver on a virtual X display.
# Usage: run-x11-tests.sh DRIVER PROGRAM [gtest arguments]
set -euo pipefail
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$displayfile")"
"$1" "$2" "${@:3}"
