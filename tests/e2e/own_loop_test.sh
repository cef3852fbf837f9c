# A program that composes its own frame loop from the engine's pieces, as skerry and
# vexillon do: its window opens, its ticks run, a typed key reaches it, Print Screen saves
# the frame it drew, Escape ends it cleanly.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$E2E_TOOLS/png_probe
[ -x "$PROBE" ] || e2e_fail "no $PROBE"

e2e_start "$BUILD/testprog/ownloop" ownloop
e2e_wait_log "started, beat 7350"
# The loop draws (and saves a screenshot) only once a tick has run: the first screenshot
# shows it is running before the key is sent.
e2e_next_shot
xdotool key x
e2e_wait_log "typed 120 after"
ticks=$(sed -n 's/^typed 120 after \([0-9]*\) ticks$/\1/p' "$E2E_LOG")
[ "${ticks:-0}" -gt 0 ] || e2e_fail "no tick ran before the key"
e2e_next_shot
shot=$SHOT
size=$("$PROBE" "$shot") || e2e_fail "no screenshot"
w=${size% *}
h=${size#* }
out=$("$PROBE" "$shot" 0 0 "$w" "$h" 128 2)
[ "${out% *}" = "${out#* }" ] || e2e_fail "the frame after the key is not all blue: $out"
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
grep -q "clean exit after" "$E2E_LOG" || e2e_fail "shutdown did not finish"
e2e_no_sanitizer_report
rm -rf "$E2E_DIR"
echo "own loop: ok"
