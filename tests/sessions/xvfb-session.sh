# Sourced by the test scripts: starts a virtual X display for this run and exports DISPLAY.
# xvfb_session_end stops it.

xvfb_session_start() {
  local displayfile
  displayfile=$(mktemp)
  # -noreset: settings put on the display (xrdb) stay when their client disconnects.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$displayfile" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  if [ ! -s "$displayfile" ]; then
    echo "Xvfb gave no display within 10 s" >&2
    rm -f "$displayfile"
    return 1
  fi
  export DISPLAY=":$(cat "$displayfile")"
  rm -f "$displayfile"
}

xvfb_session_end() {
  kill "$XVFB_PID" 2>/dev/null || true
}

# Waits for the program's window and prints its X window id.
wait_for_keyhammer_window() {
  local window=""
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Keyhammer \[' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.2
  done
  [ -n "$window" ] || { echo "the window did not appear" >&2; return 1; }
  echo "$window"
}

# The settings a screenshot mode starts the program with: its menu with staying on top ticked,
# in English, or both.
write_screenshot_settings() {
  case "$1" in
    menu) printf '[Options]\nTopMost=1\n' >"$2/conf.ini" ;;
    english) printf '[Options]\nEnglish=1\n' >"$2/conf.ini" ;;
    english-menu) printf '[Options]\nTopMost=1\nEnglish=1\n' >"$2/conf.ini" ;;
    bindings)
      printf '[Options]\nBindings=1\n[Binding1]\nName=Attack\nChkCode=112\nPncCode=65\nPnchT=100\n' >"$2/conf.ini"
      printf '[Binding2]\nName=Skill\nChkCode=113\nPncCode=69\nPnchT=600\nPShift=1\nJitter=20\n' >>"$2/conf.ini"
      ;;
  esac
}
