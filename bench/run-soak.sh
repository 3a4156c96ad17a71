#!/usr/bin/env bash
# The soak: the Linux program at a 2 ms punch interval for a long run on a virtual display.
# Usage: run-soak.sh BUILD_DIR OUTPUT.md [MINUTES]
set -euo pipefail
build=$(cd "$1" && pwd)
output=$(realpath -m "$2")
source "$(dirname "$0")/../tests/sessions/xvfb-session.sh"
xvfb_session_start
trap xvfb_session_end EXIT
mkdir -p "$(dirname "$output")"
status=0
"$build/bench/keyhammer_bench" --soak "$build/keyhammer" "$output" "${3:-10}" || status=$?
{
  echo "Soak of $(date -u '+%Y-%m-%d'), $(nproc) cores of $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1):"
  echo
  cat "$output"
} >"$output.dated"
mv "$output.dated" "$output"
exit "$status"
