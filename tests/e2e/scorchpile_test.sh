# scorchpile from another working directory: the title (by screenshot), "z" starts a
# game, holding Up walks the player toward the wall ahead (the picture changes as it
# nears), the game and its music sound on the disk audio driver, Escape returns to the
# title and Escape there quits with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"

AUDIO=$(mktemp)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=46
e2e_start "$BUILD/games/scorchpile/scorchpile" "Scorchpile Orrery"
[ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/games/scorchpile" && pwd)" ] || e2e_fail "not started elsewhere"

# A sanitizer build on a busy machine can take seconds per frame.
export E2E_SHOT_WAIT=15
# title_shown FILE: "Scorchpile Orrery" 200 pixels above the centre, nothing above it.
title_shown() {
  [ "$(e2e_lit "$1" 300 160 700 230)" -gt 300 ] && [ "$(e2e_lit "$1" 0 0 1000 120)" -eq 0 ]
}
audio_bytes() { stat -c %s "$AUDIO"; }

sleep 0.5
title=$(e2e_shot 0)
title_shown "$title" || e2e_fail "title not drawn (lit $(e2e_lit "$title" 300 160 700 230))"

xdotool key z
sleep 0.6
game_start=$(audio_bytes)
before=$(e2e_shot 1)
title_shown "$before" && e2e_fail "z did not start a game"
# The lit walls and blocks fill the view above the floor.
[ "$(e2e_lit "$before" 0 0 1000 450)" -gt 200000 ] || e2e_fail "the arena is not drawn"

# Walking up to the wall ahead brings its foot down the picture, over the dark floor.
xdotool keydown Up
sleep 2
xdotool keyup Up
sleep 0.2
after=$(e2e_shot 2)
near_before=$(e2e_lit "$before" 0 500 1000 650 90)
near_after=$(e2e_lit "$after" 0 500 1000 650 90)
[ "$near_after" -gt $((near_before + 20000)) ] ||
  e2e_fail "Up did not move the player (lit below the horizon $near_before, then $near_after)"
game_end=$(audio_bytes)

xdotool key Escape
sleep 0.7
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"
back=$(e2e_shot 3)
title_shown "$back" || e2e_fail "Escape did not return to the title"

xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

# The game's stretch of the capture is not silent.
e2e_expect_sound "$AUDIO" "$game_start" "$game_end" "the game"
rm -rf "$E2E_DIR" "$AUDIO"
echo "scorchpile: ok (lit below the horizon $near_before -> $near_after, audio peak $PEAK)"
