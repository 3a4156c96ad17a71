# Sourced by the compositor suites and the bench: a headless Wayland compositor with XWayland for
# this run, as a user of the suite's own (neither sway nor KWin runs as root).
# compositor_session_start KIND USER WORK [PROGRAM] starts KIND (sway, or kwin with PROGRAM the
# Keyhammer it may give its fake input) and exports WAYLAND_DISPLAY, DISPLAY (XWayland's),
# XDG_RUNTIME_DIR and the compositor's own (SWAYSOCK; KWin's session bus) for what runs as that
# user (as_session_user CMD...); compositor_session_end stops it.

compositor_session_start() {
  local kind=$1
  SESSION_USER=$2
  SESSION_WORK=$3
  id "$SESSION_USER" >/dev/null 2>&1 || useradd --no-create-home --home-dir /nonexistent "$SESSION_USER"
  mkdir -p "$SESSION_WORK/run"
  chmod 700 "$SESSION_WORK/run"
  "${kind}_start" "${@:4}"
  # The session's variables, written by the compositor's first child: XWayland's DISPLAY is
  # known there.
  local seconds=$SESSION_START_SECONDS
  for _ in $(seq $((seconds * 20))); do [ -s "$SESSION_WORK/session.env" ] && break; sleep 0.05; done
  if [ ! -s "$SESSION_WORK/session.env" ]; then
    echo "$kind gave no session within $seconds s:" >&2
    cat "$SESSION_WORK/$kind.log" >&2
    return 1
  fi
  set -a
  source "$SESSION_WORK/session.env"
  set +a
  export XDG_RUNTIME_DIR="$SESSION_WORK/run"
}

compositor_session_end() {
  # The compositor, its XWayland and whatever bus it has: the whole group it leads.
  kill -- -"$SESSION_PID" 2>/dev/null || kill "$SESSION_PID" 2>/dev/null || true
  wait "$SESSION_PID" 2>/dev/null || true
}

# Runs a command as the session's user, with the session's variables (those it has).
as_session_user() {
  local variables=(PATH="$PATH" HOME="$SESSION_WORK" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR")
  local name
  for name in WAYLAND_DISPLAY DISPLAY SWAYSOCK DBUS_SESSION_BUS_ADDRESS; do
    [ -n "${!name:-}" ] && variables+=("$name=${!name}")
  done
  setpriv --reuid="$SESSION_USER" --regid="$SESSION_USER" --init-groups \
    env -i "${variables[@]}" "$@"
}

# Starts a command as the session's user in a process group of its own, before its variables
# are known.
start_as_session_user() {
  setsid setpriv --reuid="$SESSION_USER" --regid="$SESSION_USER" --init-groups \
    env -i PATH="$PATH" HOME="$SESSION_WORK" XDG_RUNTIME_DIR="$SESSION_WORK/run" "$@" &
  SESSION_PID=$!
}

sway_start() {
  SESSION_START_SECONDS=10
  cat >"$SESSION_WORK/sway.config" <<CONFIG
output HEADLESS-1 resolution 1024x768
xwayland force
focus_follows_mouse no
# Keyhammer's window never takes the keyboard from the program in front; native programs float
# at one place, clear of the X program's middle.
no_focus [title="^Keyhammer"]
for_window [title="^Keyhammer"] floating enable, move position 0 0
for_window [app_id="^native-"] floating enable, move position 600 300
exec env | grep -E '^(WAYLAND_DISPLAY|DISPLAY|SWAYSOCK)=' >$SESSION_WORK/session.env.part && mv $SESSION_WORK/session.env.part $SESSION_WORK/session.env
CONFIG
  chown -R "$SESSION_USER:" "$SESSION_WORK"
  start_as_session_user WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$SESSION_WORK/sway.config" >"$SESSION_WORK/sway.log" 2>&1
}

# KWin offers its fake input to a program whose desktop entry names it by full path.
kwin_start() {
  SESSION_START_SECONDS=30
  mkdir -p "$SESSION_WORK/share/applications"
  cat >"$SESSION_WORK/share/applications/keyhammer.desktop" <<ENTRY
[Desktop Entry]
Type=Application
Name=Keyhammer
Exec=$1 --user-config
X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input
ENTRY
  # The packaged binary carries a file capability, which a user whose bounding set lacks it
  # cannot execute; a copy carries none and needs none.
  cp /usr/bin/kwin_wayland "$SESSION_WORK/kwin_wayland"
  chown -R "$SESSION_USER:" "$SESSION_WORK"
  start_as_session_user XDG_DATA_DIRS="$SESSION_WORK/share:/usr/share" \
    dbus-run-session -- "$SESSION_WORK/kwin_wayland" --virtual --xwayland --socket keyhammer-kwin \
    --width 1024 --height 768 --exit-with-session \
    "sh -c 'env | grep -E \"^(WAYLAND_DISPLAY|DISPLAY|DBUS_SESSION_BUS_ADDRESS)=\" >$SESSION_WORK/session.env.part && mv $SESSION_WORK/session.env.part $SESSION_WORK/session.env && exec sleep infinity'" \
    >"$SESSION_WORK/kwin.log" 2>&1
}
