#!/usr/bin/env bash
# A demonstration, run by hand (not part of the test command): Keyhammer under XWayland in a
# headless sway, switched by a sway key binding that runs `keyhammer --toggle`, its icon on
# swaybar's tray. The key is typed into sway with wtype (the virtual-keyboard protocol), as a
# keyboard would type it. sway does not run as root: the demo runs as USER (made if missing).
# Needs: sway xwayland wtype grim dbus-daemon (Debian packages).
# Usage (as root): sway-demo.sh PROGRAM OUTPUT.png [USER]
set -euo pipefail
program=$(realpath "$1")
output=$(realpath -m "$2")
user=${3:-keyhammer-demo}
id "$user" >/dev/null 2>&1 || useradd --create-home "$user"
home=$(getent passwd "$user" | cut -d: -f6)
work="$home/sway-demo"
rm -rf "$work"
mkdir -p "$work/run" "$work/game"
cp "$program" "$work/keyhammer"
printf '[Main]\nPncCode=90\n[Options]\nTray=1\n' >"$work/game/conf.ini"
cat >"$work/config" <<CONFIG
output HEADLESS-1 resolution 800x450
bindsym Ctrl+Alt+k exec cd $work/game && $work/keyhammer --toggle
bar {
  position top
  status_command while echo 'Keyhammer under XWayland in sway: Ctrl+Alt+K runs keyhammer --toggle'; do sleep 3600; done
  tray_output *
}
exec cd $work/game && $work/keyhammer
CONFIG
chmod 700 "$work/run"
chown -R "$user:" "$work"

# Runs as the demo user inside the session: waits, types the binding, reads the state.
cat >"$work/inside.sh" <<'INSIDE'
#!/usr/bin/env bash
set -uo pipefail
cd "$1/game"
state() { "$1/keyhammer" --status 2>/dev/null; }
for _ in $(seq 100); do [ "$(state "$1")" = paused ] && break; sleep 0.2; done
echo "before the key: $(state "$1")"
wtype -M ctrl -M alt k -m alt -m ctrl
for _ in $(seq 50); do [ "$(state "$1")" = running ] && break; sleep 0.1; done
echo "after Ctrl+Alt+K: $(state "$1")"
sleep 1
grim "$1/shot.png"
wtype -M ctrl -M alt k -m alt -m ctrl
for _ in $(seq 50); do [ "$(state "$1")" = paused ] && break; sleep 0.1; done
echo "after Ctrl+Alt+K again: $(state "$1")"
INSIDE
chmod 755 "$work/inside.sh"
chown "$user:" "$work/inside.sh"

su "$user" -s /bin/bash -c "
  export XDG_RUNTIME_DIR=$work/run WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
         WLR_RENDERER=pixman
  dbus-run-session -- bash -c '
    sway -c $work/config >$work/sway.log 2>&1 &
    sway=\$!
    for _ in \$(seq 100); do ls $work/run/wayland-* >/dev/null 2>&1 && break; sleep 0.1; done
    export WAYLAND_DISPLAY=\$(basename \$(ls $work/run/wayland-* | grep -v lock | head -n 1))
    $work/inside.sh $work
    # XWayland goes with sway, and Keyhammer with its display.
    kill \$sway
    wait
  '
"
cp "$work/shot.png" "$output"
echo "wrote $output"
