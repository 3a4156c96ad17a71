#!/usr/bin/env bash
# Runs the real Linux keyhammer and its end-to-end driver under KWin (kwin_wayland --virtual)
# with XWayland, as a user of the suite's own, from copies it can reach.
# Usage: run-kwin-tests.sh DRIVER PROGRAM NATIVE_WINDOW [gtest arguments]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sessions/compositor-session.sh"
work=$(mktemp -d /tmp/keyhammer-kwin.XXXXXX)
chmod 755 "$work"
mkdir "$work/bin"
# The driver starts the helpers from beside itself.
cp "$1" "$2" "$3" "$work/bin/"
program="$work/bin/$(basename "$2")"
trap 'compositor_session_end; rm -rf "$work"' EXIT
compositor_session_start kwin keyhammer-tests "$work" "$program"
as_session_user "$work/bin/$(basename "$1")" "$program" "${@:4}"
