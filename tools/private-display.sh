# Sourced by the scripts that show windows: a display of their own on a
# private Xvfb, so their windows never meet the user's desktop. Xvfb picks a
# free display number itself and tells it through -displayfd. The caller's
# EXIT trap calls stop_private_display. TAVIX_SCREEN (WIDTHxHEIGHT) sets the
# screen's size, 1280x1024 unless given.

start_private_display() {
  local numfile display
  numfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${TAVIX_SCREEN:-1280x1024}x24" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  private_xvfb_pid=$!
  # Ready once it names its display; a busy machine with many test programs
  # starting theirs may take a few seconds.
  for _ in $(seq 300); do
    [ -s "$numfile" ] && break
    kill -0 "$private_xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  display=$(head -n1 "$numfile")
  rm -f "$numfile"
  [ -n "$display" ] || { echo "Xvfb started no display within 30 s" >&2; return 1; }
  export DISPLAY=":$display"
}

stop_private_display() {
  [ -n "${private_xvfb_pid:-}" ] || return 0
  kill "$private_xvfb_pid" >/dev/null 2>&1 || true
  wait "$private_xvfb_pid" 2>/dev/null || true
}
