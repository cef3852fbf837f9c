# Skerry, the album's hidden game, started by albumlaunch from another working directory:
# the open scene drawn (by screenshot), the cursor following the mouse, a click showing its
# word at the cursor, its music on the disk audio driver, Escape back to the menu and
# Escape out with status 0; then the ring scene drawn.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROG=$BUILD/album/albumlaunch

AUDIO=$(mktemp)
# The frames drawn before each screenshot are saved beside it (frame<n>-<j>.tga), and a
# frame runs at most one tick of the game, so a click's word, which fades over 40 ticks,
# is drawn nearly whole in the frames after the click however long each frame takes.
export ENGINE_SHOT_HISTORY=4 ENGINE_MAX_FRAME_TICKS=1
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=46
audio_bytes() { stat -c %s "$AUDIO"; }

# The screen is 1280 x 720. The cursor is drawn 3 units above the arena plane the pointer
# is on, 17 units from the eye instead of 20, so it shows 20/17 further from the centre;
# its tip is at the top left of the arrow.
cursor_box() {  # X Y: the 16-pixel square right below the drawn tip
  local x y
  x=$((640 + ($1 - 640) * 20 / 17))
  y=$((360 + ($2 - 360) * 20 / 17))
  echo "$x $y $((x + 16)) $((y + 16))"
}

e2e_start "$PROG" quillorn 8
[ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/album" && pwd)" ] || e2e_fail "not started elsewhere"
xdotool mousemove --window "$E2E_WIN" 300 200
game_start=$(audio_bytes)

# Nine darts, lit, and the path: far brighter than the grain behind them.
open_lit() {
  bright=$(e2e_lit "$1" 0 0 1000 1000 150)
  [ "$bright" -gt 1500 ]
}
e2e_wait_shot 60 open_lit || e2e_fail "the open scene shows too little ($bright bright pixels)"
open=$SHOT

# The cursor moves with the mouse: it shows up where the pointer went, or (should a
# wanderer cross that spot) leaves the spot where it was.
# shellcheck disable=SC2046
followed() {
  arrived=$(($(e2e_lit_px "$1" $(cursor_box 1000 560) 100) - $(e2e_lit_px "$open" $(cursor_box 1000 560) 100)))
  left=$(($(e2e_lit_px "$open" $(cursor_box 300 200) 100) - $(e2e_lit_px "$1" $(cursor_box 300 200) 100)))
  [ "$arrived" -gt 15 ] || [ "$left" -gt 15 ]
}
xdotool mousemove --window "$E2E_WIN" 1000 560
e2e_wait_shot 60 followed || e2e_fail "the cursor did not follow the mouse ($arrived, $left)"

# A click writes its word at the cursor, on the plane right under the pointer: to the
# right of the pointer and up to a line's height above it. The word fades out over 40
# ticks; each frame runs one tick at most (ENGINE_MAX_FRAME_TICKS), and the program keeps
# the frames it drew before each screenshot (ENGINE_SHOT_HISTORY): the word is looked for
# in all of them, the frames between the click and the screenshot among them. The click
# and the screenshot go in one xdotool call. Should a wanderer or the path cover the word,
# the next spot is tried, clear of the path that chases the cursor and of the drawn cursor.
# shellcheck disable=SC2046
cursor_at() { [ "$(e2e_lit_px "$3" $(cursor_box "$1" "$2") 100)" -gt 15 ]; }
word_lit() { e2e_lit_px "$1" "$2" $(($3 - 24)) $(($2 + 80)) $(($3 + 2)) 90; }
clicked=""
tries=""
for spot in "250 620" "1000 620" "250 200"; do
  read -r x y <<<"$spot"
  xdotool mousemove --window "$E2E_WIN" "$x" "$y"
  e2e_wait_shot 60 cursor_at "$x" "$y" || e2e_fail "the cursor did not reach $x $y"
  quiet=$SHOT
  before=$(word_lit "$quiet" "$x" "$y")
  e2e_next_shot click 1
  n=${SHOT##*/screen}
  n=${n%.png}
  best=0
  [ -f "$E2E_DIR/frame$n-1.tga" ] || e2e_fail "no frames kept beside $SHOT"
  for frame in "$SHOT" "$E2E_DIR/frame$n-"*.tga; do
    [ -f "$frame" ] || continue
    after=$(word_lit "$frame" "$x" "$y")
    [ "$after" -gt "$best" ] && best=$after
  done
  tries="$tries ($x $y: $before, $best)"
  if [ "$best" -gt $((before + 40)) ]; then
    clicked=$SHOT
    break
  fi
done
[ -n "$clicked" ] || e2e_fail "no click showed a word at the cursor:$tries"

# Two seconds of the game's music in the capture (44100 frames of 4 bytes a second).
e2e_capture_grown "$AUDIO" "$game_start" 2 Skerry
game_end=$(audio_bytes)
e2e_back_to_menu_and_quit

e2e_expect_sound "$AUDIO" "$game_start" "$game_end" Skerry
rm -rf "$E2E_DIR"

# The ring scene: the ring (ten units across) flees the cursor but stays in sight.
unset ENGINE_SHOT_HISTORY ENGINE_MAX_FRAME_TICKS
e2e_start "$PROG" quillorn 8 4
ring_lit() {
  ringlit=$(e2e_lit "$1" 0 0 1000 1000 150)
  [ "$ringlit" -gt 1000 ]
}
e2e_wait_shot 60 ring_lit || e2e_fail "the ring scene shows too little ($ringlit bright pixels)"
e2e_back_to_menu_and_quit

rm -rf "$E2E_DIR" "$AUDIO"
echo "skerry: ok (audio peak $PEAK, $bright bright pixels in the open scene, $ringlit in the ring scene; clicks:$tries)"
