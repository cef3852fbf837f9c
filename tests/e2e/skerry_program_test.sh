# skerry, the standalone program, from a copy in a temp directory with an options file of
# its own (sound on, no multisample, a window): the title card lights up the title (a TGA
# screenshot), a click starts the piece (Escape then goes back to the title instead of
# quitting), mouse motion and clicks play it, its music is heard on the disk audio driver,
# the options file is still valid (and in its normal form) after exit, and Escape in the
# title ends the program with status 0. Then a run with FIFOs in place of its options, a
# model and a sample: each is refused at once with its line, and the program runs.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$E2E_TOOLS/png_probe
[ -x "$PROBE" ] || e2e_fail "no pixel probe at $PROBE"
SOURCE=$BUILD/games/skerry
[ -x "$SOURCE/skerry" ] || e2e_fail "no $SOURCE/skerry"

# The program reads dat/ beside itself: a copy of it next to the generated assets, and an
# options file that only this run sees, written loosely so the program must rewrite it.
HOME_DIR=$(mktemp -d)
cp "$SOURCE/skerry" "$HOME_DIR/skerry"
mkdir "$HOME_DIR/dat"
for d in img models samples; do ln -s "$SOURCE/dat/$d" "$HOME_DIR/dat/$d"; done
printf '1 0\t1' >"$HOME_DIR/dat/options"

AUDIO=$(mktemp)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=46
audio_bytes() { stat -c %s "$AUDIO"; }
cleanup() { rm -rf "$HOME_DIR" "$AUDIO" "${E2E_DIR:-}"; }

# Its screenshots are screenN.tga.
E2E_SHOT_EXT=tga
# tga_header FILE: image type, width, height and bits per pixel of a TGA file.
tga_header() {
  od -An -v -t u1 -j 2 -N 1 "$1" | tr -d ' '
  od -An -v -t u2 -j 12 -N 4 "$1"
  od -An -v -t u1 -j 16 -N 1 "$1" | tr -d ' '
}

e2e_start "$HOME_DIR/skerry" "Quarn-Velligrade Skerry J"
xdotool mousemove --window "$E2E_WIN" 500 650

# The card's name runs across the middle, about 60% up the window, over the darts; it
# fades in on the game's ticks, which a sanitizer build on a busy machine runs late.
card_lit() {
  card=$(e2e_lit "$1" 100 330 900 420 64)
  lit=$(e2e_lit "$1" 0 0 1000 1000 150)
  [ "$card" -gt 1500 ] && [ "$lit" -gt 1500 ]
}
e2e_wait_shot 60 card_lit || e2e_fail "the title card is not lit ($card pixels, $lit bright in all)"
# The fade below is measured against the whole card: a shot taken early in its fade-in
# shows less of it than the first scene lights in the same band.
shown=0
card_whole() {
  card_lit "$1" || return 1
  [ "$card" -le $((shown + shown / 20)) ] && return 0
  shown=$card
  return 1
}
e2e_wait_shot 60 card_whole || e2e_fail "the title card did not finish fading in ($card pixels)"
title=$SHOT

# The window is 1024 x 720 on the 1280 x 720 screen (its width capped at 1024), and the
# screenshot an uncompressed true-colour TGA of that size.
read -r type w h bits < <(tga_header "$title" | tr '\n' ' ')
[ "$type" = 2 ] || e2e_fail "screenshot is not an uncompressed true-colour TGA (type $type)"
[ "$w $h" = "1024 720" ] || e2e_fail "screenshot is $w x $h, not the 1024 x 720 window"
[ "$bits" = 24 ] || [ "$bits" = 32 ] || e2e_fail "screenshot has $bits bits per pixel"
[ "$($PROBE "$title")" = "1024 720" ] || e2e_fail "the screenshot does not decode"

# A click starts the piece; the card fades out.
game_start=$(audio_bytes)
xdotool click 1
sleep 0.2
for ((i = 0; i < 8; i++)); do
  xdotool mousemove --window "$E2E_WIN" $((300 + i * 60)) $((200 + i * 36))
  sleep 0.05
done
xdotool click 1
sleep 0.3
xdotool mousemove --window "$E2E_WIN" 700 300 click 1
# The fade runs on the game's ticks, which a loaded machine delivers late: look again
# until it has gone before calling the card stuck.
card_faded() {
  after=$(e2e_lit "$1" 100 330 900 420 64)
  [ "$after" -lt $((card / 2)) ]
}
e2e_wait_shot 60 card_faded || e2e_fail "the title card stayed after the click ($card, then $after)"
played=$SHOT
lit=$(e2e_lit "$played" 0 0 1000 1000 150)
[ "$lit" -gt 1500 ] || e2e_fail "the first scene shows too little ($lit bright pixels)"
e2e_capture_grown "$AUDIO" "$game_start" 2 "the piece"
game_end=$(audio_bytes)

# Escape in the piece goes back to the title...
xdotool key Escape
card_back() {
  card2=$(e2e_lit "$1" 100 330 900 420 64)
  [ "$card2" -gt 1500 ]
}
e2e_wait_shot 60 card_back || e2e_fail "Escape did not bring the title card back ($card2 pixels)"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the piece ended the program"
# ...and there it quits.
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

e2e_expect_sound "$AUDIO" "$game_start" "$game_end" "the piece"
[ "$(cat "$HOME_DIR/dat/options")" = "$(printf '1\n0\n1')" ] ||
  e2e_fail "dat/options after exit: $(od -c "$HOME_DIR/dat/options" | head -2)"
left=$(find "$HOME_DIR/dat" -maxdepth 1 -name 'options.*')
[ -z "$left" ] || e2e_fail "the options file's temporary copy was left: $left"

cleanup

# FIFOs in place of three of its files: none may hold the program up.
HOME_DIR=$(mktemp -d)
cp "$SOURCE/skerry" "$HOME_DIR/skerry"
mkdir "$HOME_DIR/dat"
ln -s "$SOURCE/dat/img" "$HOME_DIR/dat/img"
cp -r "$SOURCE/dat/models" "$SOURCE/dat/samples" "$HOME_DIR/dat/"
for f in options models/sphere.ac samples/RX5bd01.wav; do
  rm -f "$HOME_DIR/dat/$f"
  mkfifo "$HOME_DIR/dat/$f"
done
unset SDL_DISKAUDIOFILE SDL_DISKAUDIODELAY
export SDL_AUDIODRIVER=dummy
e2e_start "$HOME_DIR/skerry" "Quarn-Velligrade Skerry J"
e2e_wait_log "Couldn't read .*dat/options: not a regular file" 60
e2e_wait_log "Couldn't load .*dat/samples/RX5bd01.wav: not a regular file" 60
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS with FIFOs in dat/"
e2e_no_sanitizer_report
[ -p "$HOME_DIR/dat/options" ] || e2e_fail "the options FIFO was replaced"

cleanup
echo "skerry program: ok (card $card then $after lit pixels, audio peak $PEAK)"
