# Helpers shared by the end-to-end scripts: start a program in its own working directory,
# find its window, send it input with xdotool, and wait for it to end.

e2e_fail() { echo "FAIL: $*" >&2; [ -n "${E2E_LOG:-}" ] && [ -f "$E2E_LOG" ] && sed 's/^/  | /' "$E2E_LOG" >&2; exit 1; }

# e2e_own_display: starts a private X server for this script and points DISPLAY at it, so
# end-to-end tests can run side by side without sharing a pointer or keyboard focus. The
# server and the program are stopped when the script ends.
e2e_own_display() {
  [ -n "${E2E_XPID:-}" ] && return 0
  local fdfile i n=""
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x720x24 -noreset -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  E2E_XPID=$!
  trap 'kill "${E2E_PID:-}" 2>/dev/null; kill "$E2E_XPID" 2>/dev/null' EXIT
  for ((i = 0; i < 100; i++)); do
    n=$(head -1 "$fdfile" 2>/dev/null)
    [ -n "$n" ] && [ "$(wc -l <"$fdfile")" -ge 1 ] && break
    sleep 0.1
  done
  rm -f "$fdfile"
  [ -n "$n" ] || { echo "FAIL: no X server started" >&2; exit 1; }
  export DISPLAY=":$n"
  for ((i = 0; i < 50; i++)); do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "FAIL: X server :$n does not answer" >&2
  exit 1
}

# e2e_start PROGRAM CAPTION: runs PROGRAM in a fresh temp dir on the script's own X server;
# sets E2E_PID, E2E_WIN, E2E_DIR, E2E_LOG.
e2e_start() {
  local prog=$1 caption=$2
  e2e_own_display
  E2E_DIR=$(mktemp -d)
  E2E_LOG=$E2E_DIR/out.log
  # The GL driver is loaded and unloaded by the system libraries, and what it keeps until
  # exit shows as leaks from an unknown module; leaks are checked by the unit tests.
  (cd "$E2E_DIR" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$prog" >"$E2E_LOG" 2>&1) &
  E2E_PID=$!
  # Searched again until it shows: while SDL sets the video mode it makes and drops
  # windows, and a search that meets one being dropped fails with BadWindow.
  # E2E_WINDOW_SECONDS: longer for sanitizer builds, which start slowly.
  local deadline=$((SECONDS + ${E2E_WINDOW_SECONDS:-20}))
  E2E_WIN=""
  while [ -z "$E2E_WIN" ] && [ "$SECONDS" -lt "$deadline" ]; do
    E2E_WIN=$(xdotool search --onlyvisible --name "^${caption}\$" 2>/dev/null | head -1)
    [ -n "$E2E_WIN" ] || sleep 0.2
  done
  [ -n "$E2E_WIN" ] || e2e_fail "no window named $caption"
  xdotool mousemove --window "$E2E_WIN" --sync 20 20
  xdotool windowfocus --sync "$E2E_WIN"
  sleep 0.3
}

# e2e_wait_log PATTERN [SECONDS]: waits until the program's output has a line matching PATTERN.
e2e_wait_log() {
  local pattern=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    grep -q -- "$pattern" "$E2E_LOG" 2>/dev/null && return 0
    sleep 0.1
  done
  e2e_fail "output never showed '$pattern'"
}

# e2e_wait_exit [SECONDS]: waits for the program to end; sets E2E_STATUS.
e2e_wait_exit() {
  local limit=${1:-10} i
  for ((i = 0; i < limit * 10; i++)); do
    if ! kill -0 "$E2E_PID" 2>/dev/null; then
      wait "$E2E_PID"
      E2E_STATUS=$?
      return 0
    fi
    sleep 0.1
  done
  kill -9 "$E2E_PID" 2>/dev/null
  e2e_fail "program did not exit"
}

# Sanitizer builds write their reports to the program's output.
e2e_no_sanitizer_report() {
  if grep -q -E 'ERROR: (Address|Leak|Undefined|Thread)Sanitizer|runtime error:|WARNING: ThreadSanitizer' "$E2E_LOG"; then
    e2e_fail "sanitizer report"
  fi
}
