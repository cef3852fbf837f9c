# The engine's sound reaches the audio device: run through SDL's disk driver, the test
# program's output is captured. It starts in a state (no music); Escape takes it to its
# menu, where the title music plays; the capture must hold that music in the device's
# format, 44100 Hz 16-bit stereo little-endian. What is judged is the sound the program
# wrote, never how fast it wrote it: on a busy machine the device's thread falls behind
# the clock, and the test waits for the capture to grow instead.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
CHECK=$E2E_TOOLS/audio_raw_check
[ -x "$CHECK" ] || e2e_fail "checker $CHECK not built"

capture=$(mktemp -d)/out.raw
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$capture SDL_DISKAUDIODELAY=46
e2e_start "$BUILD/testprog/enginetest" enginetest
e2e_wait_log "started"
# The menu's stretch of the capture starts at most a device buffer (2048 frames) after
# the size seen once the state's output is flushed; whole frames of 4 bytes.
e2e_until 60 test -s "$capture" || e2e_fail "no audio captured"
xdotool key Escape
menu_start=$(($(stat -c %s "$capture") / 4 * 4))
# Six seconds of menu sound (264600 frames): four beats a second, about half of them
# start a note, so six seconds without one is all but impossible.
menu_bytes=$((6 * 44100 * 4))
e2e_until 300 e2e_capture_holds "$capture" $((menu_start + menu_bytes)) ||
  e2e_fail "the capture did not grow by six seconds in the menu ($(stat -c %s "$capture") bytes, from $menu_start)"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape should only leave the state"
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

report=$("$CHECK" "$capture") || e2e_fail "capture is not whole 16-bit stereo frames: $report"
echo "capture: $report"
menu=$(dirname "$capture")/menu.raw
tail -c +$((menu_start + 1)) "$capture" | head -c "$menu_bytes" >"$menu"
report=$("$CHECK" "$menu") || e2e_fail "the menu's stretch is not whole frames: $report"
echo "menu: $report"
value() { echo "$report" | awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k) print $(i + 1)}'; }
audible=$(value audible)
peak=$(value peak)
unequal=$(value unequal_sides)

# At least a second of the six is title music.
[ "$audible" -ge 44100 ] || e2e_fail "title music not audible: $audible audible frames of $((menu_bytes / 4))"
# Quiet notes (volume 0.05 of 16383 and their echoes): a misread format would look loud.
[ "$peak" -ge 200 ] && [ "$peak" -le 6000 ] || e2e_fail "peak $peak is not the title music's"
# The title music is centred: both sides of every frame agree.
[ "$unequal" -eq 0 ] || e2e_fail "$unequal frames with different left and right"

rm -rf "$(dirname "$capture")" "$E2E_DIR"
echo "audio title music: ok"
