# quillorn's sixth entry: Down five times and Return start DriftLoom; the mouse turns the
# view down onto the first creature and a click flies into it; the screenshot shows the
# white world, the creature and the first line of its passage; the music plays; Escape
# returns to the menu and Escape quits with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$BUILD/tests/tools/png_probe
[ -x "$PROBE" ] || e2e_fail "no pixel probe at $PROBE"

AUDIO=$(mktemp)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=46
e2e_start "$BUILD/album/quillorn" quillorn

# The pointer waits mid-window, so the turns below stay clear of the edges.
xdotool mousemove --window "$E2E_WIN" --sync 640 150
sleep 0.3
xdotool key --delay 80 Down Down Down Down Down Return
sleep 1.5
audio_start=$(stat -c %s "$AUDIO")
# 407 pixels down pitch the view by 2.035 radians: from (0, 1, 0) onto the first creature,
# 4.5 units away at (0, -2, -4).
for step in 50 50 50 50 50 50 50 50 7; do
  xdotool mousemove_relative -- 0 "$step"
  sleep 0.05
done
sleep 0.3
xdotool click 1
sleep 2
game=$(e2e_shot 0)
audio_end=$(stat -c %s "$AUDIO")

# The world is white fog around the narrating creature, which the camera faces; the
# first line is pure black text at the bottom (fog lightens everything else).
white=$(e2e_lit "$game" 0 0 1000 1000 240)
creature=$(e2e_lit "$game" 400 350 600 650 240)
text=$(e2e_black "$game" 150 840 850 920)
[ "$white" -gt 20000 ] || e2e_fail "no white world (white $white)"
[ "$creature" -lt 1000 ] || e2e_fail "no creature ahead (white $creature in the centre)"
[ "$text" -gt 300 ] || e2e_fail "no narration text (black $text)"

xdotool key Escape
sleep 0.7
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"
back=$(e2e_shot 1)
[ "$(e2e_lit "$back" 420 142 580 175 64)" -gt 200 ] || e2e_fail "Escape did not return to the menu"

xdotool key Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

[ "$audio_end" -gt "$audio_start" ] || e2e_fail "no audio captured while the game ran"
peak=$(e2e_audio_peak "$AUDIO" "$audio_start" "$audio_end")
[ "$peak" -gt 100 ] || e2e_fail "DriftLoom was silent (peak $peak)"

rm -rf "$E2E_DIR" "$AUDIO"
echo "driftloom in quillorn: ok (white $white, text $text, audio peak $peak)"
