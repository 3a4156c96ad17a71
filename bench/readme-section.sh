#!/usr/bin/env bash
# Puts a file's text into README.md between the markers <!-- NAME:start --> and <!-- NAME:end -->.
# Usage: readme-section.sh NAME FILE
set -euo pipefail
readme="$(dirname "$0")/../README.md"
updated=$(mktemp)
awk -v part="$2" -v start="<!-- $1:start -->" -v end="<!-- $1:end -->" '
  $0 == start { print; while ((getline line < part) > 0) print line; skip = 1; next }
  $0 == end { skip = 0 }
  !skip { print }
' "$readme" >"$updated"
cp "$updated" "$readme"
rm -f "$updated"
