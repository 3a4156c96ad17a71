#!/usr/bin/env bash
# Runs the measurements on virtual displays and writes docs/bench.md and the plot.
# Usage: run-bench.sh BUILD_DIR WINDOWS_BUILD_DIR DOCS_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
build_win=$(cd "$2" && pwd)
docs=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$docs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "Keyhammer.exe under Wine..."
(
  source "$here/../tests/wine/wine-session.sh"
  wine_session_start "$build_win/wineprefix"
  "$build/window_state_keeper" &
  keeper=$!
  trap 'kill $keeper; wine_session_end' EXIT
  mkdir -p "$work/wine"
  wine "$build_win/bench/keyhammer_wine_bench.exe" "$(winepath -w "$build_win/Keyhammer.exe")" \
    "$(winepath -w "$work/wine")" "$(winepath -w "$work/wine-rhythm.tsv")" \
    "$(winepath -w "$work/wine-detection.tsv")" "$(winepath -w "$work/wine-presstime.md")" \
    "$(winepath -w "$work/wine-bindings.md")"
)

echo "Linux keyhammer, xdotool and xte..."
(
  source "$here/../tests/sessions/xvfb-session.sh"
  xvfb_session_start
  trap xvfb_session_end EXIT
  "$build/bench/keyhammer_bench" "$build/keyhammer" "$work" "$work/wine-rhythm.tsv" \
    "$work/wine-detection.tsv"
) >/dev/null

echo "Wayland: keyhammer and wtype under a headless sway..."
(
  source "$here/../tests/sessions/compositor-session.sh"
  # sway runs as a user of its own: the bench runs from copies that user can reach.
  wayland=$(mktemp -d /tmp/keyhammer-wayland-bench.XXXXXX)
  chmod 755 "$wayland"
  mkdir "$wayland/bin"
  cp "$build/bench/keyhammer_wayland_bench" "$build/keyhammer" \
    "$build/tests/wayland/keyhammer_native_window" "$wayland/bin/"
  trap 'compositor_session_end; rm -rf "$wayland"' EXIT
  compositor_session_start sway keyhammer-tests "$wayland"
  as_session_user "$wayland/bin/keyhammer_wayland_bench" "$wayland/bin/keyhammer" "$wayland" \
    "$wayland/results.md" 30
  cp "$wayland/results.md" "$work/wayland.md"
) >/dev/null

echo "Varied rhythm..."
(
  source "$here/../tests/sessions/xvfb-session.sh"
  xvfb_session_start
  trap xvfb_session_end EXIT
  "$build/bench/keyhammer_variation_bench" "$build/keyhammer" "$work" 600
) >/dev/null

gnuplot -c "$here/variation.gp" "$work/bench-variation-gaps.dat" "$docs/bench-variation.png"
gnuplot -c "$here/halfcycle.gp" "$work" "$docs/bench-halfcycle.png"
gnuplot -c "$here/drift.gp" "$work" "$docs/bench-drift.png"
{
  echo "## Measurements"
  echo
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of $(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n 1), Linux $(uname -r), under Xvfb (no window manager); Wine $(wine --version 2>/dev/null | sed 's/^wine-//')."
  echo "Key events are recorded independently of the programs: XRecord on Linux, using the X server's own time stamps; a low-level keyboard hook with the performance counter under Wine."
  echo
  cat "$work/bench-results.md"
  echo
  echo "![Drift against the ideal grid](bench-drift.png)"
  echo
  echo "![Half-cycle errors](bench-halfcycle.png)"
  echo
  echo "### Presses of 95 ms at P = 100 ms (ms)"
  echo
  echo "| Platform | Presses | Median press | Longest press | Presses over 96 ms | Shortest release |"
  echo "|---|---|---|---|---|---|"
  cat "$work/wine-presstime.md"
  echo
  echo "### Bindings side by side under Wine (P = 20 ms each, ms)"
  echo
  echo "| Bindings running | Run | Halves | Mean period | Median error | p99 error | Max error | Drift |"
  echo "|---|---|---|---|---|---|---|---|"
  cat "$work/wine-bindings.md"
  echo
  echo "### On a Wayland desktop (headless sway with XWayland, ms)"
  echo
  echo "Each run 30 s. The native program and the bench's EIS server stamp each key on arrival (CLOCK_MONOTONIC); the X program's keys carry XWayland's time stamps, through XRecord."
  echo
  cat "$work/wayland.md"
  echo
  cat "$work/bench-variation.md"
  echo
  echo "![Gaps at 20 % variation](bench-variation.png)"
} >"$docs/bench.md"

cat "$docs/bench.md"
