# An older engine state in a real window (scorchpile's shape): the title screen's keys
# start the game, the game's update runs its clock at the game's tempo, the finished game
# stays drawn beneath a game-over screen that takes the keys, and "z" there returns to
# the title; Escape on the title quits.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$BUILD/tests/tools/png_probe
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
shot() {
  local n=$1
  xdotool key Print
  for ((i = 0; i < 50; i++)); do
    [ -s "$E2E_DIR/screen$n.png" ] && sleep 0.2 && return 0
    sleep 0.1
  done
  e2e_fail "no screen$n.png"
}
mostly() { # mostly FILE X0 Y0 X1 Y1 CHANNEL: nine tenths of the rectangle bright in it
  local out lit total
  out=$(bright "$@") || e2e_fail "probe failed"
  lit=${out% *}
  total=${out#* }
  [ $((lit * 10)) -ge $((total * 9)) ] || e2e_fail "$1: ($2,$3)-($4,$5) channel $6 is $lit of $total"
}

shot 0
mostly "$E2E_DIR/screen0.png" 10 10 90 90 1

xdotool key a
e2e_wait_log "screen 0 key 97"
xdotool key z
e2e_wait_log "game started, noise texture 0"  # this engine state makes none
xdotool key q
e2e_wait_log "game key 113"
# 90 ticks at 240 beats per minute (11025 samples a beat): 5 beats.
e2e_wait_log "game over score 7 beats 5 beat length 11025" 10

shot 1
mostly "$E2E_DIR/screen1.png" 2 2 20 20 0    # the game, beneath
mostly "$E2E_DIR/screen1.png" 30 30 70 70 2  # the game-over panel
xdotool key b
e2e_wait_log "screen 2 key 98"
grep -q "game key 98" "$E2E_LOG" && e2e_fail "a key on the game-over screen reached the game"

xdotool key z
e2e_wait_log "back to the title"
shot 2
mostly "$E2E_DIR/screen2.png" 10 10 90 90 1

xdotool key Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
grep -q "clean exit" "$E2E_LOG" || e2e_fail "shutdown did not finish"
e2e_no_sanitizer_report
rm -rf "$E2E_DIR"
echo "older state: ok"
