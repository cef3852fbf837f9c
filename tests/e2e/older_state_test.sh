# An older engine state in a real window (scorchpile's shape): the title screen's keys
# start the game, the game's update runs its clock at the game's tempo, the finished game
# stays drawn beneath a game-over screen that takes the keys, and "z" there returns to
# the title; Escape on the title quits.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$E2E_TOOLS/png_probe
[ -x "$PROBE" ] || e2e_fail "no $PROBE"

e2e_start "$BUILD/testprog/olderstate" olderstate
e2e_wait_log "after video"

# The fraction of a screenshot's pixels in a rectangle (fractions of the size) whose
# channel c (0 red, 1 green, 2 blue) is bright.
bright() {
  local file=$1 x0=$2 y0=$3 x1=$4 y1=$5 c=$6 size w h
  size=$("$PROBE" "$file") || e2e_fail "cannot read $file"
  w=${size% *}
  h=${size#* }
  "$PROBE" "$file" $((w * x0 / 100)) $((h * y0 / 100)) $((w * x1 / 100)) $((h * y1 / 100)) 128 "$c"
}
# mostly X0 Y0 X1 Y1 CHANNEL FILE: nine tenths of the rectangle bright in the channel.
mostly() {
  local out lit total
  out=$(bright "$6" "$1" "$2" "$3" "$4" "$5") || e2e_fail "probe failed"
  lit=${out% *}
  total=${out#* }
  [ $((lit * 10)) -ge $((total * 9)) ]
}
# The game beneath with the game-over panel over it.
game_over_shown() { mostly 2 2 20 20 0 "$1" && mostly 30 30 70 70 2 "$1"; }

e2e_wait_shot 60 mostly 10 10 90 90 1 || e2e_fail "$SHOT: the title screen is not green"

xdotool key a
e2e_wait_log "screen 0 key 97"
# The game lasts 90 ticks, about a second: the key for it goes with the one that starts it,
# so a slow frame cannot end the game before the key arrives.
xdotool key --delay 0 z q
e2e_wait_log "game started, noise texture 0"  # this engine state makes none
e2e_wait_log "game key 113"
# 90 ticks at 240 beats per minute (11025 samples a beat): 5 beats.
e2e_wait_log "game over score 7 beats 5 beat length 11025"

e2e_wait_shot 60 game_over_shown || e2e_fail "$SHOT: no game beneath a game-over panel"
xdotool key b
e2e_wait_log "screen 2 key 98"
grep -q "game key 98" "$E2E_LOG" && e2e_fail "a key on the game-over screen reached the game"

xdotool key z
e2e_wait_log "back to the title"
e2e_wait_shot 60 mostly 10 10 90 90 1 || e2e_fail "$SHOT: the title screen is not green after the game"

xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
grep -q "clean exit" "$E2E_LOG" || e2e_fail "shutdown did not finish"
e2e_no_sanitizer_report
rm -rf "$E2E_DIR"
echo "older state: ok"
