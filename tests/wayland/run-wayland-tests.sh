#!/usr/bin/env bash
# Runs the real Linux keyhammer and its end-to-end driver in a headless sway with XWayland.
# sway does not run as root: the session, the driver and the programs it starts run as a user
# of the suite's own, from copies it can reach.
# Usage: run-wayland-tests.sh DRIVER PROGRAM NATIVE_WINDOW PROGRAM_WINDOW [gtest arguments]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../sessions/compositor-session.sh"
work=$(mktemp -d /tmp/keyhammer-wayland.XXXXXX)
chmod 755 "$work"
mkdir "$work/bin"
# The driver starts the helpers from beside itself.
cp "$1" "$2" "$3" "$4" "$work/bin/"
trap 'compositor_session_end; rm -rf "$work"' EXIT
compositor_session_start sway keyhammer-tests "$work"
as_session_user "$work/bin/$(basename "$1")" "$work/bin/$(basename "$2")" "${@:5}"
