# scorchpile from another working directory: the title (by screenshot), "z" starts a
# game, holding Up walks the player toward the wall ahead (the picture changes as it
# nears), the game and its music sound on the disk audio driver, Escape returns to the
# title and Escape there quits with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$BUILD/tests/tools/png_probe
[ -x "$PROBE" ] || e2e_fail "no pixel probe at $PROBE"

# A sanitizer build on a busy machine can take many seconds to show its window.
export E2E_WINDOW_SECONDS=${E2E_WINDOW_SECONDS:-60}
AUDIO=$(mktemp)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=46
e2e_start "$BUILD/games/scorchpile/scorchpile" "Scorchpile Orrery"
[ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/games/scorchpile" && pwd)" ] || e2e_fail "not started elsewhere"

# shot N: Print Screen, then wait for screenN.png in the working directory (a sanitizer
# build on a busy machine can take seconds per frame).
shot() {
  local file=$E2E_DIR/screen$1.png i
  xdotool key Print
  for ((i = 0; i < 150; i++)); do
    [ -s "$file" ] && { sleep 0.2; echo "$file"; return 0; }
    sleep 0.1
  done
  e2e_fail "no $file"
}
# lit FILE X0 Y0 X1 Y1 [MIN]: lit pixels in a rectangle given in thousandths of the picture.
lit() {
  local w h
  read -r w h < <("$PROBE" "$1")
  "$PROBE" "$1" $(($2 * w / 1000)) $(($3 * h / 1000)) $(($4 * w / 1000)) $(($5 * h / 1000)) ${6:-64} |
    awk '{print $1}'
}
# title_shown FILE: "Scorchpile Orrery" 200 pixels above the centre, nothing above it.
title_shown() {
  [ "$(lit "$1" 300 160 700 230)" -gt 300 ] && [ "$(lit "$1" 0 0 1000 120)" -eq 0 ]
}
audio_bytes() { stat -c %s "$AUDIO"; }

sleep 0.5
title=$(shot 0)
title_shown "$title" || e2e_fail "title not drawn (lit $(lit "$title" 300 160 700 230))"

xdotool key z
sleep 0.6
game_start=$(audio_bytes)
before=$(shot 1)
title_shown "$before" && e2e_fail "z did not start a game"
# The lit walls and blocks fill the view above the floor.
[ "$(lit "$before" 0 0 1000 450)" -gt 200000 ] || e2e_fail "the arena is not drawn"

# Walking up to the wall ahead brings its foot down the picture, over the dark floor.
xdotool keydown Up
sleep 2
xdotool keyup Up
sleep 0.2
after=$(shot 2)
near_before=$(lit "$before" 0 500 1000 650 90)
near_after=$(lit "$after" 0 500 1000 650 90)
[ "$near_after" -gt $((near_before + 20000)) ] ||
  e2e_fail "Up did not move the player (lit below the horizon $near_before, then $near_after)"
game_end=$(audio_bytes)

xdotool key Escape
sleep 0.7
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"
back=$(shot 3)
title_shown "$back" || e2e_fail "Escape did not return to the title"

xdotool key Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

# The game's stretch of the capture: 16-bit samples, not all (near) zero.
[ "$game_end" -gt "$game_start" ] || e2e_fail "no audio captured while the game ran"
peak=$(tail -c +$((game_start + 1)) "$AUDIO" | head -c $((game_end - game_start)) |
  od -An -v -t d2 -w2 | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}')
[ "$peak" -gt 100 ] || e2e_fail "the game was silent (peak $peak)"

rm -rf "$E2E_DIR" "$AUDIO"
echo "scorchpile: ok (lit below the horizon $near_before -> $near_after, audio peak $peak)"
