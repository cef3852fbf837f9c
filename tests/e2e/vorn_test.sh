# vorn from another working directory: the title screen (by screenshot), a key starts the
# game, clicks on the board change the score panel, Escape returns to the title and
# Escape quits with status 0. vorn opens no audio device: the disk driver, which would
# create its file on opening, creates none; and a second, shorter run with no audio
# driver at all plays too.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
CAPTION="The Crooked Lamp of Vorn"

# title_shown FILE: the title's strokes are lit, the band below it dark, and none of the
# game's orange backdrop shows at the top corners.
title_shown() {
  # The title's baseline is 200/768 of the height above the centre and its capitals
  # 42/768 high: rows 0.185..0.240 of the picture, centred.
  [ "$(e2e_lit "$1" 300 185 700 240)" -gt 300 ] && [ "$(e2e_lit "$1" 100 400 900 600)" -eq 0 ] &&
    [ "$(e2e_lit "$1" 0 0 100 60)" -eq 0 ]
}
# game_shown FILE: the orange top of the backdrop beside the score panel.
game_shown() { [ "$(e2e_lit "$1" 0 0 40 40 200)" -gt 500 ]; }
# click X Y: a left click at thousandths of the window.
click() {
  local w h
  read -r w h < <(xwininfo -id "$E2E_WIN" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  xdotool mousemove --window "$E2E_WIN" $(($1 * w / 1000)) $(($2 * h / 1000))
  sleep 0.15
  xdotool click 1
  sleep 0.3
}

# play: title, a key into the game, three clicks on the board, Escape back, Escape out.
play() {
  local game
  e2e_wait_shot 60 title_shown || e2e_fail "title screen not drawn (title lit $(e2e_lit "$SHOT" 300 185 700 240))"
  xdotool key space
  e2e_wait_shot 60 game_shown || e2e_fail "a key did not start the game"
  game=$SHOT
  # The board spans x 6/22..16/22 and y 0..10/14 from the top.
  click 500 300
  click 420 500
  click 620 150
  # The score panel (left) and the clicks left (right) both change with a click.
  panel_changed() { [ "$(e2e_lit "$game" 20 40 220 560 40)" != "$(e2e_lit "$1" 20 40 220 560 40)" ]; }
  counter_changed() { [ "$(e2e_lit "$game" 860 40 960 180 40)" != "$(e2e_lit "$1" 860 40 960 180 40)" ]; }
  clicks_shown() { panel_changed "$1" && counter_changed "$1"; }
  e2e_wait_shot 60 clicks_shown || true
  panel_changed "$SHOT" || e2e_fail "clicks left the score panel unchanged"
  counter_changed "$SHOT" || e2e_fail "clicks left the clicks counter unchanged"
  xdotool key Escape
  e2e_wait_shot 60 title_shown || e2e_fail "Escape did not return to the title"
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"
  xdotool key Escape
  e2e_wait_exit 60
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
  e2e_no_sanitizer_report
}

AUDIO=$(mktemp -u)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO
e2e_start "$BUILD/games/vorn/vorn" "$CAPTION"
[ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/games/vorn" && pwd)" ] || e2e_fail "not started elsewhere"
play
[ -e "$AUDIO" ] && e2e_fail "vorn opened an audio device"
rm -rf "$E2E_DIR"

# No audio driver at all: the game still starts, takes a click and quits cleanly.
export SDL_AUDIODRIVER=none
e2e_start "$BUILD/games/vorn/vorn" "$CAPTION"
e2e_wait_shot 60 title_shown || e2e_fail "no title screen without an audio driver"
xdotool key space
e2e_wait_shot 60 game_shown || e2e_fail "no game without an audio driver"
click 500 300
xdotool key Escape
e2e_wait_shot 60 title_shown || e2e_fail "Escape did not return to the title without an audio driver"
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS without an audio driver"
e2e_no_sanitizer_report
rm -rf "$E2E_DIR"
echo "vorn: ok"
