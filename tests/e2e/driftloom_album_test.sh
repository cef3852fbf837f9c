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

shot() {
  local file=$E2E_DIR/screen$1.png i
  xdotool key Print
  for ((i = 0; i < 50; i++)); do
    [ -s "$file" ] && { sleep 0.2; echo "$file"; return 0; }
    sleep 0.1
  done
  e2e_fail "no $file"
}
# count FILE X0 Y0 X1 Y1 MIN: pixels of a rectangle (thousandths of the picture) with a
# channel at MIN or above.
count() {
  local w h
  read -r w h < <("$PROBE" "$1")
  "$PROBE" "$1" $(($2 * w / 1000)) $(($3 * h / 1000)) $(($4 * w / 1000)) $(($5 * h / 1000)) "$6" |
    awk '{print $1}'
}
# black FILE X0 Y0 X1 Y1: pure black pixels of a rectangle.
black() {
  local w h lit total
  read -r w h < <("$PROBE" "$1")
  read -r lit total < <("$PROBE" "$1" $(($2 * w / 1000)) $(($3 * h / 1000)) $(($4 * w / 1000)) $(($5 * h / 1000)) 1)
  echo $((total - lit))
}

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
game=$(shot 0)
audio_end=$(stat -c %s "$AUDIO")

# The world is white fog around the narrating creature, which the camera faces; the
# first line is pure black text at the bottom (fog lightens everything else).
white=$(count "$game" 0 0 1000 1000 240)
creature=$(count "$game" 400 350 600 650 240)
text=$(black "$game" 150 840 850 920)
[ "$white" -gt 20000 ] || e2e_fail "no white world (white $white)"
[ "$creature" -lt 1000 ] || e2e_fail "no creature ahead (white $creature in the centre)"
[ "$text" -gt 300 ] || e2e_fail "no narration text (black $text)"

xdotool key Escape
sleep 0.7
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"
back=$(shot 1)
[ "$(count "$back" 420 142 580 175 64)" -gt 200 ] || e2e_fail "Escape did not return to the menu"

xdotool key Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

[ "$audio_end" -gt "$audio_start" ] || e2e_fail "no audio captured while the game ran"
peak=$(tail -c +$((audio_start + 1)) "$AUDIO" | head -c $((audio_end - audio_start)) |
  od -An -v -t d2 -w2 | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}')
[ "$peak" -gt 100 ] || e2e_fail "DriftLoom was silent (peak $peak)"

rm -rf "$E2E_DIR" "$AUDIO"
echo "driftloom in quillorn: ok (white $white, text $text, audio peak $peak)"
