# Sourced by the KWin test script: a KWin of its own (kwin_wayland --virtual, with XWayland) on a
# session bus of its own, as a user of the suite's own, like sway's session.
# kwin_session_start USER WORK PROGRAM exports WAYLAND_DISPLAY, DISPLAY (XWayland's) and
# XDG_RUNTIME_DIR for what runs as that user (as_session_user CMD...); PROGRAM is the
# Keyhammer that KWin may give its fake input, through a desktop entry naming its full path.
# kwin_session_end stops it.

kwin_session_start() {
  KWIN_USER=$1
  KWIN_WORK=$2
  id "$KWIN_USER" >/dev/null 2>&1 || useradd --no-create-home --home-dir /nonexistent "$KWIN_USER"
  mkdir -p "$KWIN_WORK/run" "$KWIN_WORK/share/applications"
  chmod 700 "$KWIN_WORK/run"
  cat >"$KWIN_WORK/share/applications/keyhammer.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Keyhammer
Exec=$3 --user-config
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
ENTRY
  # The packaged binary carries a file capability, which a user whose bounding set lacks it
  # cannot execute; a copy carries none and needs none.
  cp /usr/bin/kwin_wayland "$KWIN_WORK/kwin_wayland"
  chown -R "$KWIN_USER:" "$KWIN_WORK"
  setsid setpriv --reuid="$KWIN_USER" --regid="$KWIN_USER" --init-groups \
    env -i PATH="$PATH" HOME="$KWIN_WORK" XDG_RUNTIME_DIR="$KWIN_WORK/run" \
    XDG_DATA_DIRS="$KWIN_WORK/share:/usr/share" \
    dbus-run-session -- "$KWIN_WORK/kwin_wayland" --virtual --xwayland --socket keyhammer-kwin \
    --width 1024 --height 768 --exit-with-session \
    "sh -c 'env | grep -E \"^(WAYLAND_DISPLAY|DISPLAY|DBUS_SESSION_BUS_ADDRESS)=\" >$KWIN_WORK/session.env.part && mv $KWIN_WORK/session.env.part $KWIN_WORK/session.env && exec sleep infinity'" \
    >"$KWIN_WORK/kwin.log" 2>&1 &
  KWIN_PID=$!
  for _ in $(seq 600); do [ -s "$KWIN_WORK/session.env" ] && break; sleep 0.05; done
  if [ ! -s "$KWIN_WORK/session.env" ]; then
    echo "KWin gave no session within 30 s:" >&2
    cat "$KWIN_WORK/kwin.log" >&2
    return 1
  fi
  set -a
  source "$KWIN_WORK/session.env"
  set +a
  export XDG_RUNTIME_DIR="$KWIN_WORK/run"
}

kwin_session_end() {
  # KWin, its XWayland and the session's bus: the whole group setsid made.
  kill -- -"$KWIN_PID" 2>/dev/null || true
  wait "$KWIN_PID" 2>/dev/null || true
}

as_session_user() {
  setpriv --reuid="$KWIN_USER" --regid="$KWIN_USER" --init-groups \
    env -i PATH="$PATH" HOME="$KWIN_WORK" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    WAYLAND_DISPLAY="$WAYLAND_DISPLAY" DISPLAY="$DISPLAY" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" "$@"
}
