# quillorn from another working directory: the menu frame (by screenshot), Down/Up/Return
# into VantryBoiler, the mouse bending the wall, its music on the disk audio driver,
# Escape back to the menu and Escape out with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"

AUDIO=$(mktemp)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=46
e2e_start "$BUILD/album/quillorn" quillorn
[ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/album" && pwd)" ] || e2e_fail "not started elsewhere"

e2e_wait_shot 60 e2e_menu_shown || e2e_fail "menu title not drawn (lit $(e2e_lit "$SHOT" 420 142 580 175))"

audio_bytes() { stat -c %s "$AUDIO"; }
xdotool key --delay 60 Down Up Return
# The stripes fill the whole field.
game_shown() { ! e2e_menu_shown "$1" && [ "$(e2e_lit "$1" 0 0 1000 1000 40)" -gt 100000 ]; }
e2e_wait_shot 60 game_shown || e2e_fail "Return did not start VantryBoiler, or its frame is mostly dark"
game_start=$(audio_bytes)
for xy in "900 200" "300 400" "1100 650" "200 100" "640 360"; do
  xdotool mousemove --window "$E2E_WIN" $xy
  sleep 0.6
done
e2e_next_shot
game=$SHOT
e2e_menu_shown "$game" && e2e_fail "Return did not start VantryBoiler"
# The stripes fill the whole field.
[ "$(e2e_lit "$game" 0 0 1000 1000 40)" -gt 100000 ] || e2e_fail "VantryBoiler frame is mostly dark"
e2e_capture_grown "$AUDIO" "$game_start" 2 VantryBoiler
game_end=$(audio_bytes)

e2e_back_to_menu_and_quit

# The game's stretch of the capture: 16-bit samples, not all (near) zero.
e2e_expect_sound "$AUDIO" "$game_start" "$game_end" VantryBoiler

rm -rf "$E2E_DIR" "$AUDIO"
echo "quillorn: ok (audio peak $PEAK)"
