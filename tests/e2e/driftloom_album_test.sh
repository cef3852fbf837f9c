# quillorn's sixth entry: the selection walked to it and Return start DriftLoom; the mouse
# turns the view down onto the first creature and a click flies into it; the screenshot
# shows the white world, the creature and the first line of its passage; the music plays;
# Escape returns to the menu and Escape quits with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"

AUDIO=$(mktemp)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=46
# A frame runs at most one tick of the game. The world does not wait for the player: after
# 64 s of game time without a click the exit opens and pushes the player on, away from the
# creature the turn below aims at. On a busy machine the steps of this script can take
# that long; held to a tick a frame, the game's clock slows with the machine and the
# script's steps cost the game only the frames they take.
export ENGINE_MAX_FRAME_TICKS=1
e2e_start "$BUILD/album/quillorn" quillorn

# The world is white fog; the creature ahead of the camera is dark in the centre; the
# first line is pure black text at the bottom (fog lightens everything else).
white_world() { ! e2e_menu_shown "$1" && [ "$(e2e_lit "$1" 0 0 1000 1000 240)" -gt 20000 ]; }
narrating() {
  white_world "$1" && [ "$(e2e_lit "$1" 400 350 600 650 240)" -lt 1000 ] &&
    [ "$(e2e_black "$1" 150 840 850 920)" -gt 300 ]
}

# The pointer waits mid-window, so the turns below stay clear of the edges.
xdotool mousemove --window "$E2E_WIN" --sync 640 150
e2e_wait_shot 60 e2e_menu_shown || e2e_fail "no menu at the start"
e2e_menu_select 5
xdotool key Return
# The turns below reach the game only once it runs.
e2e_wait_shot 60 white_world || e2e_fail "entry 6 did not start DriftLoom (white $(e2e_lit "$SHOT" 0 0 1000 1000 240))"
audio_start=$(stat -c %s "$AUDIO")
# 407 pixels down pitch the view by 2.035 radians: from (0, 1, 0) onto the first creature,
# 4.5 units away at (0, -2, -4).
for step in 50 50 50 50 50 50 50 50 7; do
  xdotool mousemove_relative -- 0 "$step"
  sleep 0.05
done
# The click flies toward what is ahead: sent once the creature is in the centre.
creature_ahead() { white_world "$1" && [ "$(e2e_lit "$1" 400 350 600 650 240)" -lt 1000 ]; }
e2e_wait_shot 60 creature_ahead || e2e_fail "the turn did not bring the creature ahead"
xdotool click 1
e2e_wait_shot 60 narrating || true
game=$SHOT
e2e_capture_grown "$AUDIO" "$audio_start" 2 DriftLoom
audio_end=$(stat -c %s "$AUDIO")

white=$(e2e_lit "$game" 0 0 1000 1000 240)
creature=$(e2e_lit "$game" 400 350 600 650 240)
text=$(e2e_black "$game" 150 840 850 920)
[ "$white" -gt 20000 ] || e2e_fail "no white world (white $white)"
[ "$creature" -lt 1000 ] || e2e_fail "no creature ahead (white $creature in the centre)"
[ "$text" -gt 300 ] || e2e_fail "no narration text (black $text)"

e2e_back_to_menu_and_quit

e2e_expect_sound "$AUDIO" "$audio_start" "$audio_end" DriftLoom

rm -rf "$E2E_DIR" "$AUDIO"
echo "driftloom in quillorn: ok (white $white, text $text, audio peak $PEAK)"
