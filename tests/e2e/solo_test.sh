# driftloom and vantryboiler from another working directory: the title screen (by
# screenshot), a key starts the game (the picture changes), Escape returns to the title
# screen and Escape there quits with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$BUILD/tests/tools/png_probe
[ -x "$PROBE" ] || e2e_fail "no pixel probe at $PROBE"
export SDL_AUDIODRIVER=dummy

shot() {
  local file=$E2E_DIR/screen$1.png i
  xdotool key Print
  for ((i = 0; i < 50; i++)); do
    [ -s "$file" ] && { sleep 0.2; echo "$file"; return 0; }
    sleep 0.1
  done
  e2e_fail "no $file"
}
# lit FILE X0 Y0 X1 Y1: lit pixels in a rectangle given in thousandths of the picture.
lit() {
  local w h
  read -r w h < <("$PROBE" "$1")
  "$PROBE" "$1" $(($2 * w / 1000)) $(($3 * h / 1000)) $(($4 * w / 1000)) $(($5 * h / 1000)) |
    awk '{print $1}'
}
# title_shown FILE: the title's strokes (baseline 190/768 of the height above the centre)
# and the prompt's (220/768 below) are lit, the band between title and credit is dark.
title_shown() {
  [ "$(lit "$1" 300 214 700 253)" -gt 200 ] && [ "$(lit "$1" 380 762 620 787)" -gt 100 ] &&
    [ "$(lit "$1" 0 0 1000 150)" -eq 0 ]
}

for program in driftloom vantryboiler; do
  e2e_start "$BUILD/album/$program" quillorn
  [ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/album" && pwd)" ] || e2e_fail "not started elsewhere"
  sleep 0.5
  title=$(shot 0)
  title_shown "$title" || e2e_fail "$program: no title screen (title $(lit "$title" 300 214 700 253))"

  xdotool key space
  sleep 1.5
  game=$(shot 1)
  title_shown "$game" && e2e_fail "$program: a key did not start the game"
  [ "$(lit "$game" 0 0 1000 1000)" -gt 100000 ] || e2e_fail "$program: the game's frame is mostly dark"

  xdotool key Escape
  sleep 0.7
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$program: Escape in the game ended the program"
  back=$(shot 2)
  title_shown "$back" || e2e_fail "$program: Escape did not return to the title screen"

  xdotool key Escape
  e2e_wait_exit 10
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$program: exit status $E2E_STATUS"
  e2e_no_sanitizer_report
  rm -rf "$E2E_DIR"
  echo "$program: ok"
done
