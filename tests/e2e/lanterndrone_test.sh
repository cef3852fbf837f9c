# lanterndrone from another working directory: the title screen with its credit lit, a
# key into the game's opening sentence, a key out of it onto the board, walking and
# flipping with the keys (the mouse only moves), its sound on the disk audio driver,
# Escape back to the title and Escape out with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$E2E_TOOLS/png_probe
CHECK=$E2E_TOOLS/audio_raw_check
[ -x "$PROBE" ] || e2e_fail "no pixel probe at $PROBE"
[ -x "$CHECK" ] || e2e_fail "no audio checker at $CHECK"

AUDIO=$(mktemp)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=46
e2e_start "$BUILD/games/lanterndrone/lanterndrone" quillorn
[ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/games/lanterndrone" && pwd)" ] || e2e_fail "not started elsewhere"

# The first frame comes only after every sample is decoded, which takes a while in the
# sanitizer build on a busy machine: a screenshot may take that long (the helpers' wait
# for one allows for it).
# On the title screen (scaled by height / 768 about the centre) the credit's letters sit
# 110 units above the centre, 24 units tall: rows 0.32..0.37 of the picture, centred;
# between it and the title above lies a dark band.
credit_lit() { e2e_lit "$1" 430 320 570 362 40; }
title_shown() {
  [ "$(credit_lit "$1")" -gt 60 ] && [ "$(e2e_lit "$1" 300 270 700 305 40)" -lt 20 ]
}
# The brain's outline at its right edge (columns 27..29 of 30, rows 9..12 of 20), where
# neither the title nor a sentence ever draws.
board_lit() { e2e_lit "$1" 900 400 1000 560 40; }

# wait_title WHAT: shots until the title has glowed up over the trail.
wait_title() {
  e2e_wait_shot 60 title_shown || e2e_fail "$1 (credit lit $(credit_lit "$SHOT"))"
}

# The samples are decoded before the first frame.
wait_title "title screen without its credit"
[ "$(board_lit "$SHOT")" -lt 20 ] || e2e_fail "board drawn on the title screen"

# Up and Down stay on the title; any other key starts the game on its first sentence.
# The screenshot is asked for after them, so it shows what they did.
e2e_next_shot key --delay 100 Up Down
title_shown "$SHOT" || e2e_fail "Up or Down left the title screen"
xdotool key space
# The sentence's lock is two beats; a key after it shows the board. On a busy machine the
# game may start late and a key inside the lock is ignored: press again until it shows.
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
  sleep 0.6
  xdotool key Return
  sleep 0.4
  e2e_next_shot
  [ "$(board_lit "$SHOT")" -gt 40 ] && break
done
game_start=$(stat -c %s "$AUDIO")
for keys in "Left" "Up" "z" "Right" "z"; do
  xdotool keydown $keys
  sleep 0.1
  xdotool keyup $keys
  sleep 0.2
done
for xy in "300 200" "900 500" "640 360"; do
  xdotool mousemove --window "$E2E_WIN" $xy
  sleep 0.1
done
# A milestone of the signals' traffic (a region discovered, lit or active) is a level-up 4
# beats later, and every level-up shows its sentence in place of the board: a key once its
# lock has passed goes back to the board, which must still be there.
board_back() {
  [ "$(board_lit "$1")" -gt 40 ] && return 0
  xdotool key Return
  return 1
}
e2e_wait_shot 60 board_back || true
game=$SHOT
# Two seconds of the game's sound, as much as the program takes to write them.
e2e_capture_grown "$AUDIO" "$game_start" 2 "the game"
[ "$(board_lit "$game")" -gt 40 ] || e2e_fail "the board is not drawn (lit $(board_lit "$game"))"
title_shown "$game" && e2e_fail "a key did not start the game"

xdotool key Escape
wait_title "Escape did not return to the title screen"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"

xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

report=$("$CHECK" "$AUDIO") || e2e_fail "capture is not whole 16-bit stereo frames: $report"
value() { echo "$report" | awk -v k="$1" '{for (i = 1; i < NF; i++) if ($i == k) print $(i + 1)}'; }
[ "$(value audible)" -ge 44100 ] || e2e_fail "lanterndrone was silent: $report"
[ "$(value peak)" -ge 200 ] || e2e_fail "lanterndrone was too quiet: $report"

rm -rf "$E2E_DIR" "$AUDIO"
echo "lanterndrone: ok ($report)"
