#!/usr/bin/env bash
# Checks the packages as a user gets them: the .deb passes lintian without an error,
# installs, answers --version, and removes cleanly; the zip holds the program, README and
# LICENSE.
# Usage: check-package.sh KEYHAMMER.deb KEYHAMMER-win64.zip
set -euo pipefail
deb=$(realpath "$1")
zip=$(realpath "$2")

echo "lintian $(basename "$deb")"
lintian --fail-on error "$deb"

dpkg -i "$deb" >/dev/null
trap 'dpkg -r keyhammer >/dev/null 2>&1 || true' EXIT
version=$(keyhammer --version)
expected="keyhammer $(dpkg-deb -f "$deb" Version)"
[ "$version" = "$expected" ] || { echo "installed keyhammer says '$version', not '$expected'"; exit 1; }
[ -f /usr/share/man/man1/keyhammer.1.gz ] && [ -f /usr/share/doc/keyhammer/copyright ] ||
  { echo "man page or copyright missing"; exit 1; }
dpkg -r keyhammer >/dev/null
trap - EXIT
[ ! -e /usr/bin/keyhammer ] || { echo "dpkg -r left /usr/bin/keyhammer"; exit 1; }
leftover=$(dpkg -L keyhammer 2>/dev/null || true)
[ -z "$leftover" ] || { echo "dpkg -r left files: $leftover"; exit 1; }

listing=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
[ "$listing" = "Keyhammer.exe LICENSE README.md " ] || { echo "zip holds: $listing"; exit 1; }
echo "package: 1 passed, 0 failed"
