# The engine's sound reaches the audio device: run through SDL's disk driver, the test
# program's output is captured in real time. It starts in a state (no music); Escape takes
# it to its menu, where the title music plays; the capture must hold that music in the
# device's format, 44100 Hz 16-bit stereo little-endian.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
CHECK=$E2E_TOOLS/audio_raw_check
[ -x "$CHECK" ] || e2e_fail "checker $CHECK not built"

capture=$(mktemp -d)/out.raw
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$capture SDL_DISKAUDIODELAY=46
e2e_start "$BUILD/testprog/enginetest" enginetest
e2e_wait_log "started"
xdotool key Escape
started=$(date +%s.%N)
sleep 6
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape should only leave the state"
xdotool key Escape
e2e_wait_exit 60
ended=$(date +%s.%N)
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

report=$("$CHECK" "$capture") || e2e_fail "capture is not whole 16-bit stereo frames: $report"
echo "capture: $report"
value() { echo "$report" | awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k) print $(i + 1)}'; }
frames=$(value frames)
audible=$(value audible)
peak=$(value peak)
unequal=$(value unequal_sides)

# Real-time pace: the six seconds in the menu alone are 264600 frames.
menu_frames=$(awk -v a="$started" -v b="$ended" 'BEGIN {printf "%d", (b - a) * 44100}')
[ "$frames" -ge $((menu_frames * 7 / 10)) ] || e2e_fail "only $frames frames for ${menu_frames} frames of menu time"
# About half the beats (four a second) start a note: six seconds without one is all but
# impossible.
[ "$audible" -ge 44100 ] || e2e_fail "title music not audible: $audible audible frames"
# Quiet notes (volume 0.05 of 16383 and their echoes): a misread format would look loud.
[ "$peak" -ge 200 ] && [ "$peak" -le 6000 ] || e2e_fail "peak $peak is not the title music's"
# The title music is centred: both sides of every frame agree.
[ "$unequal" -eq 0 ] || e2e_fail "$unequal frames with different left and right"

rm -rf "$(dirname "$capture")" "$E2E_DIR"
echo "audio title music: ok"
