# quillorn from another working directory: menu entry 4 starts Mirewold (its forest seen
# while the mouse slides the eye), Escape returns to the menu, entry 5 starts Gavot (its
# cloth fills the screen), Escape returns again and Escape quits with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"

export SDL_AUDIODRIVER=dummy
e2e_start "$BUILD/album/quillorn" quillorn
sleep 0.5
e2e_menu_shown "$(e2e_shot 0)" || e2e_fail "no menu at the start"

# move_about: a few paced pointer moves, kept well inside the window.
move_about() {
  local xy
  for xy in "900 300" "300 400" "1100 500" "640 360"; do
    xdotool mousemove --window "$E2E_WIN" $xy
    sleep 0.4
  done
}

xdotool key --delay 80 Down Down Down Return
sleep 2
move_about
forest=$(e2e_shot 1)
e2e_menu_shown "$forest" && e2e_fail "entry 4 did not start Mirewold"
# Trees stand everywhere ahead; the black fog takes the far ones.
lit=$(e2e_lit "$forest" 0 0 1000 1000 40)
[ "$lit" -gt 20000 ] || e2e_fail "Mirewold shows no forest (lit $lit)"

xdotool key Escape
sleep 0.7
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in Mirewold ended the program"
e2e_menu_shown "$(e2e_shot 2)" || e2e_fail "Escape did not leave Mirewold"

xdotool key --delay 80 Down Return
sleep 1.5
move_about
cloth=$(e2e_shot 3)
e2e_menu_shown "$cloth" && e2e_fail "entry 5 did not start Gavot"
read -r covered total < <("$BUILD/tests/tools/png_probe" "$cloth" 0 0 100000 100000 40)
[ "$covered" -gt $((total * 95 / 100)) ] || e2e_fail "Gavot's cloth does not fill the screen ($covered of $total)"

xdotool key Escape
sleep 0.7
e2e_menu_shown "$(e2e_shot 4)" || e2e_fail "Escape did not leave Gavot"
xdotool key Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

rm -rf "$E2E_DIR"
echo "quillorn Mirewold and Gavot: ok (forest lit $lit, cloth $covered of $total)"
