# quillorn from another working directory: Down to menu entry 4 and Return start Mirewold
# (its forest seen while the mouse slides the eye), Escape returns to the menu with the
# entry still selected, Down and Return start Gavot (its cloth fills the screen), Escape
# returns again and Escape quits with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"

export SDL_AUDIODRIVER=dummy
e2e_start "$BUILD/album/quillorn" quillorn

# move_about: a few paced pointer moves, kept well inside the window.
move_about() {
  local xy
  for xy in "900 300" "300 400" "1100 500" "640 360"; do
    xdotool mousemove --window "$E2E_WIN" $xy
    sleep 0.4
  done
}
# Trees stand everywhere ahead; the black fog takes the far ones.
forest_shown() { ! e2e_menu_shown "$1" && [ "$(e2e_lit "$1" 0 0 1000 1000 40)" -gt 20000 ]; }
cloth_shown() {
  local covered total
  read -r covered total < <(e2e_probe "$1" 0 0 100000 100000 40)
  [ "$covered" -gt $((total * 95 / 100)) ]
}
# back_at ENTRY: Escape in a game shows the menu again with the game's entry selected.
back_at() {
  xdotool key Escape
  e2e_wait_shot 60 e2e_menu_shown || e2e_fail "Escape did not return to the menu"
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"
  [ "$(e2e_menu_entry "$SHOT")" -eq "$1" ] || e2e_fail "entry $(($1 + 1)) is no longer selected"
}

e2e_wait_shot 60 e2e_menu_shown || e2e_fail "no menu at the start"
e2e_menu_select 3
xdotool key Return
e2e_wait_shot 60 forest_shown || e2e_fail "entry 4 did not start Mirewold"
move_about
e2e_wait_shot 60 forest_shown || e2e_fail "Mirewold shows no forest after the mouse moved"
lit=$(e2e_lit "$SHOT" 0 0 1000 1000 40)
back_at 3

e2e_menu_select 4
xdotool key Return
e2e_wait_shot 60 cloth_shown || e2e_fail "entry 5 did not start Gavot"
move_about
e2e_wait_shot 60 cloth_shown || e2e_fail "Gavot's cloth does not fill the screen"
back_at 4

e2e_quit

rm -rf "$E2E_DIR"
echo "quillorn Mirewold and Gavot: ok (forest lit $lit)"
