# Sourced by the measuring scripts (speed-table.sh, start-time.sh): a scratch folder in $work,
# removed when the script ends, and start_own_display, which starts an Xvfb of the script's
# own when there is no display (stopped when the script ends) and points DISPLAY at it.
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_own_display() {
  [ -z "${DISPLAY:-}" ] || return 0
  local display=":$((90 + RANDOM % 400))"
  Xvfb "$display" -screen 0 1920x2000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  export DISPLAY=$display
}
