# quillorn from another working directory: the menu frame (by screenshot), Down/Up/Return
# into VantryBoiler, the mouse bending the wall, its music on the disk audio driver,
# Escape back to the menu and Escape out with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$BUILD/tests/tools/png_probe
[ -x "$PROBE" ] || e2e_fail "no pixel probe at $PROBE"

AUDIO=$(mktemp)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=46
e2e_start "$BUILD/album/quillorn" quillorn
[ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/album" && pwd)" ] || e2e_fail "not started elsewhere"

# lit FILE X0 Y0 X1 Y1: lit pixels in a rectangle given in thousandths of the picture.
lit() {
  local w h
  read -r w h < <("$PROBE" "$1")
  "$PROBE" "$1" $(($2 * w / 1000)) $(($3 * h / 1000)) $(($4 * w / 1000)) $(($5 * h / 1000)) |
    awk '{print $1}'
}
# menu_shown FILE: the title's strokes are lit and the band just above it is dark.
menu_shown() {
  local title above
  # The title's baseline is 250/768 of the height above the centre, its x-height
  # about 28/768 above that: rows 0.142..0.175 of the picture, centred.
  title=$(lit "$1" 420 142 580 175)
  above=$(lit "$1" 300 20 700 110)
  [ "$title" -gt 200 ] && [ "$above" -eq 0 ]
}

sleep 0.5
menu=$(e2e_shot 0)
menu_shown "$menu" || e2e_fail "menu title not drawn (lit $(lit "$menu" 420 142 580 175))"

audio_bytes() { stat -c %s "$AUDIO"; }
xdotool key --delay 60 Down Up Return
sleep 1
game_start=$(audio_bytes)
for xy in "900 200" "300 400" "1100 650" "200 100" "640 360"; do
  xdotool mousemove --window "$E2E_WIN" $xy
  sleep 0.6
done
game=$(e2e_shot 1)
menu_shown "$game" && e2e_fail "Return did not start VantryBoiler"
# The stripes fill the whole field.
[ "$(lit "$game" 0 0 1000 1000 40)" -gt 100000 ] || e2e_fail "VantryBoiler frame is mostly dark"
game_end=$(audio_bytes)

xdotool key Escape
sleep 0.7
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"
back=$(e2e_shot 2)
menu_shown "$back" || e2e_fail "Escape did not return to the menu"

xdotool key Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

# The game's stretch of the capture: 16-bit samples, not all (near) zero.
[ "$game_end" -gt "$game_start" ] || e2e_fail "no audio captured while the game ran"
peak=$(tail -c +$((game_start + 1)) "$AUDIO" | head -c $((game_end - game_start)) |
  od -An -v -t d2 -w2 | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}')
[ "$peak" -gt 100 ] || e2e_fail "VantryBoiler was silent (peak $peak)"

rm -rf "$E2E_DIR" "$AUDIO"
echo "quillorn: ok (audio peak $peak)"
