# ferrite in a real window, from a directory of its own with a copy of its dat/: the
# title screen, a key starts the game, the Transportation Module is marked under the
# crosshair and a click takes it, the mouse turns the view onto a node and a click walks
# there, the music is heard, Escape
# goes back to the title and Escape there quits with status 0; the level file afterwards
# is the one it started with, odd bytes in its words and all. Then a run on a level file cut short: a node made in the
# editor is saved, and the cut file is kept beside the level.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$E2E_TOOLS/png_probe
CHECK=$E2E_TOOLS/audio_raw_check
[ -x "$PROBE" ] || e2e_fail "no $PROBE"
[ -x "$CHECK" ] || e2e_fail "no $CHECK"

HOME_DIR=$(mktemp -d)
cp "$BUILD/games/ferrite/ferrite" "$HOME_DIR/" || e2e_fail "no ferrite program"
cp -r "$BUILD/games/ferrite/dat" "$HOME_DIR/" || e2e_fail "no ferrite dat/"
LEVEL=$HOME_DIR/dat/text/hfv.txt
# A word is every byte up to the next whitespace: with a control byte in one node's word
# and a NUL in another's, the level still plays whole (its module, an item after the
# nodes, is there to take) and is saved as it was.
size=$(wc -c <"$LEVEL")
sed -i 's/ spire / sp\x01ire /; s/ hollow / hol\x00low /' "$LEVEL"
[ "$(wc -c <"$LEVEL")" -eq $((size + 2)) ] || e2e_fail "the level has no node spire and hollow to put odd bytes in"
cp "$LEVEL" "$HOME_DIR/level.before"

capture=$HOME_DIR/out.raw
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$capture SDL_DISKAUDIODELAY=46
e2e_start "$HOME_DIR/ferrite" "Hollow Ferrite Vault"

# lit FILE X0 Y0 X1 Y1 MIN CHANNEL: how many pixels of the rectangle (percent of the
# size, rows from the top) have the channel at MIN or more.
lit() { e2e_lit "$1" $(($2 * 10)) $(($3 * 10)) $(($4 * 10)) $(($5 * 10)) "$6" "$7"; }
# The centre of the screen in bright red: the magenta marker of a target.
marker() { lit "$1" 40 35 60 65 160 0; }
# The title's letters, bright green across the top.
title_shown() {
  title=$(lit "$1" 10 18 90 30 200 1)
  [ "$title" -ge 300 ]
}

e2e_wait_shot 60 title_shown || e2e_fail "title screen: only $title bright pixels where the title stands"
[ "$(marker "$SHOT")" -eq 0 ] || e2e_fail "title screen: a marker before the game"

# A click on the title does nothing; a key starts the game. The pointer rests in the
# middle, well away from the edges, so its relative motion later reaches the game whole.
xdotool mousemove --window "$E2E_WIN" --sync 640 400
xdotool click 1
xdotool key a
game_shown() {
  m1=$(marker "$1")
  digits=$(lit "$1" 0 0 100 100 60 2)
  [ "$m1" -ge 100 ] && [ "$digits" -ge 2000 ]
}
e2e_wait_shot 60 game_shown ||
  e2e_fail "game: the module under the start crosshair is not marked ($m1 pixels) or no backdrop of blue digits ($digits pixels)"
game_start=$(stat -c %s "$capture")

# The click takes the module: it shrinks away and its marker goes with it.
xdotool click 1
taken() {
  m2=$(marker "$1")
  [ "$m2" -lt $((m1 / 4)) ]
}
e2e_wait_shot 60 taken || e2e_fail "the module is still marked after the click ($m2 of $m1 pixels)"

# The mouse turns the view up and a little right, onto the ledge node, which is marked;
# a click walks there, and from the ledge nothing lies under the crosshair.
xdotool mousemove_relative --sync -- 15 -80
on_ledge_node() {
  m3=$(marker "$1")
  [ "$m3" -ge 60 ]
}
e2e_wait_shot 60 on_ledge_node || e2e_fail "turning the view did not bring the ledge node under the crosshair ($m3 pixels)"
xdotool click 1
walked() {
  m4=$(marker "$1")
  [ "$m4" -lt $((m3 / 4)) ]
}
e2e_wait_shot 60 walked || e2e_fail "the click did not walk onto the ledge node ($m4 of $m3 pixels)"

# Escape leaves the game for the title, once two seconds of the game's sound are captured;
# the music played meanwhile.
e2e_capture_grown "$capture" "$game_start" 2 "the game"
xdotool key Escape
e2e_wait_shot 60 title_shown || e2e_fail "Escape did not lead back to the title screen"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

e2e_audible "$capture"
[ "$AUDIBLE" -ge 22050 ] || e2e_fail "hardly any sound: $AUDIBLE audible frames"

# The taken module is in the file again, and every word as it was: nothing was edited, so
# nothing changed.
cmp -s "$LEVEL" "$HOME_DIR/level.before" || e2e_fail "the level file changed: $(diff "$HOME_DIR/level.before" "$LEVEL")"
left=$(find "$HOME_DIR/dat/text" -name 'hfv.txt.*')
[ -z "$left" ] || e2e_fail "a temporary level file was left behind: $left"
rm -rf "$E2E_DIR"

# The level cut short after its nodes: the game plays what it read, the editor adds a node
# (Space, then 4), and leaving saves the level with it while the cut file is kept aside.
unset SDL_DISKAUDIOFILE SDL_DISKAUDIODELAY
export SDL_AUDIODRIVER=dummy
cubes=$(head -1 "$HOME_DIR/level.before")
nodes=$(sed -n "$((cubes + 2))p" "$HOME_DIR/level.before")
head -n $((cubes + 2 + nodes)) "$HOME_DIR/level.before" >"$LEVEL"
cp "$LEVEL" "$HOME_DIR/level.cut"
e2e_start "$HOME_DIR/ferrite" "Hollow Ferrite Vault"
e2e_wait_shot 60 title_shown || e2e_fail "no title screen on the cut level"
xdotool key a
e2e_wait_log "playing what was read" 60
xdotool key space 4 Escape
e2e_wait_log "the level is saved; the file it was read from is kept as .*hfv.txt.damaged$" 60
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS after the cut level"
e2e_no_sanitizer_report
cmp -s "$LEVEL.damaged" "$HOME_DIR/level.cut" || e2e_fail "the cut level file was not kept as it was"
saved_nodes=$(sed -n "$((cubes + 2))p" "$LEVEL")
[ "$saved_nodes" = "$((nodes + 1))" ] || e2e_fail "the saved level has $saved_nodes nodes, not $((nodes + 1)): $(cat "$LEVEL")"
[ "$(tail -2 "$LEVEL")" = "$(printf '0\n0')" ] || e2e_fail "the saved level does not end with no items and no gates"

rm -rf "$HOME_DIR" "$E2E_DIR"
echo "ferrite: ok"
