# The engine opens its full-screen window at the desktop size, runs a state, passes keys
# sent from outside to it, and quits with status 0 on Escape (state, then menu).
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"

e2e_start "$BUILD/testprog/enginetest" enginetest
e2e_wait_log "state running"

screen=$(xdpyinfo | awk '/dimensions:/ {print $2; exit}')
grep -q "state running ${screen}\$" "$E2E_LOG" || e2e_fail "engine screen is not the desktop size $screen"
geom=$(xwininfo -id "$E2E_WIN" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}')
[ "$geom" = "$screen" ] || e2e_fail "window is $geom, desktop is $screen"

xdotool key --delay 40 a shift+a Print
e2e_wait_log "key 97 65"
grep -q "key 97 97" "$E2E_LOG" || e2e_fail "plain a not delivered"
grep -q "key 316" "$E2E_LOG" && e2e_fail "Print Screen reached the state"

# A screenshot asked for after the Escape shows the program has handled it.
xdotool key Escape
e2e_next_shot
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "first Escape should only leave the state"
e2e_quit
grep -q "clean exit" "$E2E_LOG" || e2e_fail "shutdown did not finish"
rm -rf "$E2E_DIR"
echo "engine frame: ok"
