# The round trip every single-game build makes, from another working directory: the title
# screen (by screenshot), a key starts the game (the picture changes), Escape returns to
# the title screen and Escape there quits with status 0. Sourced by the builds' scripts
# after lib.sh, with BUILD and PROBE set.

# title_shown FILE: the title's strokes (baseline 190/768 of the height above the centre)
# and the prompt's (220/768 below) are lit, and the band above the title is dark.
title_shown() {
  [ "$(e2e_lit "$1" 300 214 700 253)" -gt 200 ] && [ "$(e2e_lit "$1" 380 762 620 787)" -gt 100 ] &&
    [ "$(e2e_lit "$1" 0 0 1000 150)" -eq 0 ]
}

# solo_round_trip PROGRAM
solo_round_trip() {
  local program=$1 title game back
  export SDL_AUDIODRIVER=dummy
  e2e_start "$BUILD/album/$program" quillorn
  [ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/album" && pwd)" ] || e2e_fail "not started elsewhere"
  sleep 0.5
  title=$(e2e_shot 0)
  title_shown "$title" || e2e_fail "$program: no title screen (title $(e2e_lit "$title" 300 214 700 253))"

  xdotool key space
  sleep 1.5
  game=$(e2e_shot 1)
  title_shown "$game" && e2e_fail "$program: a key did not start the game"
  [ "$(e2e_lit "$game" 0 0 1000 1000)" -gt 100000 ] || e2e_fail "$program: the game's frame is mostly dark"

  xdotool key Escape
  sleep 0.7
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$program: Escape in the game ended the program"
  back=$(e2e_shot 2)
  title_shown "$back" || e2e_fail "$program: Escape did not return to the title screen"

  xdotool key Escape
  e2e_wait_exit 10
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "$program: exit status $E2E_STATUS"
  e2e_no_sanitizer_report
  rm -rf "$E2E_DIR"
  echo "$program: ok"
}
