# Sourced by the Wayland test scripts: a headless sway with XWayland for this run, as a user of
# the suite's own (sway refuses to run as root). sway_session_start USER WORK exports
# WAYLAND_DISPLAY, DISPLAY (XWayland's), SWAYSOCK and XDG_RUNTIME_DIR for what runs as that user
# (as_session_user CMD...); sway_session_end stops it.

sway_session_start() {
  SWAY_USER=$1
  SWAY_WORK=$2
  id "$SWAY_USER" >/dev/null 2>&1 || useradd --no-create-home --home-dir /nonexistent "$SWAY_USER"
  mkdir -p "$SWAY_WORK/run"
  chmod 700 "$SWAY_WORK/run"
  # The session's variables, written by sway's first child: XWayland's DISPLAY is known there.
  cat >"$SWAY_WORK/sway.config" <<CONFIG
output HEADLESS-1 resolution 1024x768
xwayland force
focus_follows_mouse no
# Keyhammer's window never takes the keyboard from the program in front; native programs float
# at one place, clear of the X program's middle.
no_focus [title="^Keyhammer"]
for_window [title="^Keyhammer"] floating enable, move position 0 0
for_window [app_id="^native-"] floating enable, move position 600 300
exec env | grep -E '^(WAYLAND_DISPLAY|DISPLAY|SWAYSOCK)=' >$SWAY_WORK/session.env.part && mv $SWAY_WORK/session.env.part $SWAY_WORK/session.env
CONFIG
  chown -R "$SWAY_USER:" "$SWAY_WORK"
  setpriv --reuid="$SWAY_USER" --regid="$SWAY_USER" --init-groups \
    env -i PATH="$PATH" HOME="$SWAY_WORK" XDG_RUNTIME_DIR="$SWAY_WORK/run" \
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$SWAY_WORK/sway.config" >"$SWAY_WORK/sway.log" 2>&1 &
  SWAY_PID=$!
  for _ in $(seq 200); do [ -s "$SWAY_WORK/session.env" ] && break; sleep 0.05; done
  if [ ! -s "$SWAY_WORK/session.env" ]; then
    echo "sway gave no session within 10 s:" >&2
    cat "$SWAY_WORK/sway.log" >&2
    return 1
  fi
  set -a
  source "$SWAY_WORK/session.env"
  set +a
  export XDG_RUNTIME_DIR="$SWAY_WORK/run"
}

sway_session_end() {
  kill "$SWAY_PID" 2>/dev/null || true
  wait "$SWAY_PID" 2>/dev/null || true
}

# Runs a command as the session's user, with the session's variables.
as_session_user() {
  setpriv --reuid="$SWAY_USER" --regid="$SWAY_USER" --init-groups \
    env -i PATH="$PATH" HOME="$SWAY_WORK" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
    WAYLAND_DISPLAY="$WAYLAND_DISPLAY" DISPLAY="$DISPLAY" SWAYSOCK="$SWAYSOCK" "$@"
}
