# Sourced by the Wine scripts: a virtual display and a private Wine prefix for this run.
# Sets DISPLAY, WINEPREFIX and WINEDEBUG; wine_session_end stops both.

source "$(dirname "${BASH_SOURCE[0]}")/../sessions/xvfb-session.sh"

# Runs a set-up command with its output kept aside: shown, with the command, only if it fails.
quietly() {
  local log status=0
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "failed ($status): $*" >&2
    cat "$log" >&2
  fi
  rm -f "$log"
  return "$status"
}

wine_session_start() {
  export WINEDEBUG=-all
  export WINEPREFIX="$1"
  xvfb_session_start
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    quietly wineboot -i
    # Wine has no "ＭＳ Ｐゴシック", and its menu face (Tahoma) has no Japanese: draw both with
    # IPA's Gothic instead, as a Japanese Windows draws its menus. And a crash ends the
    # process as on Windows, without Wine's debugger.
    local source reg
    for source in "$(dirname "${BASH_SOURCE[0]}")"/*.reg; do
      reg="$WINEPREFIX/$(basename "$source")"
      { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$source"; } >"$reg"
      quietly wine regedit /S "$(winepath -w "$reg")"
    done
    # The system menu draws its symbols (restore, minimise, close) in Wine's own Marlett, which
    # Debian's Wine does not find where fonts-wine puts it: without it they show as the digits
    # and letters that stand for them. The prefix's own font folder is searched.
    local marlett=/usr/share/wine/fonts/marlett.ttf
    [ -f "$marlett" ] && cp "$marlett" "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
  fi
}

wine_session_end() {
  wineserver -k 2>/dev/null || true
  xvfb_session_end
}
