# Sourced by the Wine scripts: a virtual display and a private Wine prefix for this run.
# Sets DISPLAY, WINEPREFIX and WINEDEBUG; wine_session_end stops both.

wine_session_start() {
  local prefix="$1"
  export WINEDEBUG=-all
  export WINEPREFIX="$prefix"
  local displayfile
  displayfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$displayfile")"
  rm -f "$displayfile"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    # Wine has no "ＭＳ Ｐゴシック": draw it with IPA's Gothic instead.
    local reg="$WINEPREFIX/japanese-fonts.reg"
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$(dirname "${BASH_SOURCE[0]}")/japanese-fonts.reg"; } >"$reg"
    wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1
    wineserver -w
  fi
}

wine_session_end() {
  wineserver -k 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
}
