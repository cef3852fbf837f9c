# Helpers for end-to-end scripts that read the pictures and sound a program made: sourced
# after lib.sh, with PROBE set to the pixel probe.

# e2e_shot N [XDOTOOL COMMANDS...]: Print Screen (right after the given input, in the
# same xdotool call, so the picture shows what the input did at once), then waits for
# screenN.png in the working directory and prints its path.
e2e_shot() {
  local file=$E2E_DIR/screen$1.png i
  shift
  xdotool "$@" key Print
  for ((i = 0; i < 50; i++)); do
    [ -s "$file" ] && { sleep 0.2; echo "$file"; return 0; }
    sleep 0.1
  done
  e2e_fail "no $file"
}

# e2e_lit FILE X0 Y0 X1 Y1 [MIN]: lit pixels in a rectangle given in thousandths of the
# picture (rows from the top).
e2e_lit() {
  local w h
  read -r w h < <("$PROBE" "$1")
  "$PROBE" "$1" $(($2 * w / 1000)) $(($3 * h / 1000)) $(($4 * w / 1000)) $(($5 * h / 1000)) ${6:-} |
    awk '{print $1}'
}

# e2e_lit_px FILE X0 Y0 X1 Y1 [MIN]: the same in pixels.
e2e_lit_px() {
  "$PROBE" "$@" | awk '{print $1}'
}

# e2e_menu_shown FILE: the album menu's title strokes are lit and the band above is dark.
e2e_menu_shown() {
  local title above
  # The title's baseline is 250/768 of the height above the centre, its x-height
  # about 28/768 above that: rows 0.142..0.175 of the picture, centred.
  title=$(e2e_lit "$1" 420 142 580 175)
  above=$(e2e_lit "$1" 300 20 700 110)
  [ "$title" -gt 200 ] && [ "$above" -eq 0 ]
}

# e2e_audio_peak FILE FROM TO: the largest magnitude of the 16-bit samples between two
# byte offsets of a raw capture.
e2e_audio_peak() {
  tail -c +$(($2 + 1)) "$1" | head -c $(($3 - $2)) |
    od -An -v -t d2 -w2 | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'
}

# e2e_back_to_menu_and_quit N: Escape leaves the game for the album menu (seen on
# screenshot N), and Escape there ends the program with status 0 and no sanitizer report.
e2e_back_to_menu_and_quit() {
  local back
  xdotool key Escape
  sleep 0.7
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"
  back=$(e2e_shot "$1")
  e2e_menu_shown "$back" || e2e_fail "Escape did not return to the menu"
  xdotool key Escape
  e2e_wait_exit 10
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
  e2e_no_sanitizer_report
}
