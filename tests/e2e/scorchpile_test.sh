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

# title_shown FILE: "Scorchpile Orrery" 200 pixels above the centre, nothing above it.
title_shown() {
  [ "$(e2e_lit "$1" 300 160 700 230)" -gt 300 ] && [ "$(e2e_lit "$1" 0 0 1000 120)" -eq 0 ]
}
audio_bytes() { stat -c %s "$AUDIO"; }

e2e_wait_shot 60 title_shown || e2e_fail "title not drawn (lit $(e2e_lit "$SHOT" 300 160 700 230))"

xdotool key z
# The lit walls and blocks fill the view above the floor.
arena_shown() { ! title_shown "$1" && [ "$(e2e_lit "$1" 0 0 1000 450)" -gt 200000 ]; }
e2e_wait_shot 60 arena_shown || e2e_fail "z did not start a game, or the arena is not drawn"
before=$SHOT
game_start=$(audio_bytes)

# Walking up to the wall ahead brings its foot down the picture, over the dark floor: Up
# is held until it shows.
near_before=$(e2e_lit "$before" 0 500 1000 650 90)
nearer() {
  near_after=$(e2e_lit "$1" 0 500 1000 650 90)
  [ "$near_after" -gt $((near_before + 20000)) ]
}
xdotool keydown Up
e2e_wait_shot 60 nearer
walked=$?
xdotool keyup Up
[ "$walked" -eq 0 ] || e2e_fail "Up did not move the player (lit below the horizon $near_before, then $near_after)"
e2e_capture_grown "$AUDIO" "$game_start" 2 "the game"
game_end=$(audio_bytes)

xdotool key Escape
e2e_wait_shot 60 title_shown || e2e_fail "Escape did not return to the title"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"

xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

# The game's stretch of the capture is not silent.
e2e_expect_sound "$AUDIO" "$game_start" "$game_end" "the game"
rm -rf "$E2E_DIR" "$AUDIO"
echo "scorchpile: ok (lit below the horizon $near_before -> $near_after, audio peak $PEAK)"
