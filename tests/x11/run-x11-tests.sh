#!/usr/bin/env bash
# Runs the real Linux keyhammer and its end-to-end driver on a virtual X display.
# Usage: run-x11-tests.sh DRIVER PROGRAM [gtest arguments]
set -euo pipefail
source "$(dirname "$0")/../sessions/xvfb-session.sh"
xvfb_session_start
trap xvfb_session_end EXIT
"$1" "$2" "${@:3}"
