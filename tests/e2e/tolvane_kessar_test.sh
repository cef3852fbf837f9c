# quillorn from another working directory, menu entries 2 and 3: Down and Return start
# TolvaneGlyph, where the mouse turns the view; Escape returns to the menu with entry 2
# selected; Down and Return start KessarEra, where a press over a unit, a move and a
# release grab it and fling it; Escape, Escape end the program with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
TOOLS=$BUILD/tests/tools
for tool in png_probe png_measure; do
  [ -x "$TOOLS/$tool" ] || e2e_fail "no $tool in $TOOLS"
done
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# lit FILE X0 Y0 X1 Y1 [MIN]: lit pixels of a rectangle in pixels, rows from the top.
lit() { "$TOOLS/png_probe" "$@" | awk '{print $1}'; }
now() { date +%s.%N; }
calc() { awk "BEGIN { OFMT = \"%.6f\"; $1 }"; }

e2e_start "$BUILD/album/quillorn" quillorn
[ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/album" && pwd)" ] || e2e_fail "not started elsewhere"
xdotool mousemove --window "$E2E_WIN" 640 360  # the menu ignores the mouse
sleep 0.5
# The program numbers its screenshots from 0 in each run.
next_shot() { e2e_shot "$(find "$E2E_DIR" -name 'screen*.png' | wc -l)"; }

menu=$(next_shot)
read -r W H < <("$TOOLS/png_probe" "$menu")
[ "$W" -eq 1280 ] && [ "$H" -eq 720 ] || e2e_fail "screen is ${W}x$H, not the server's 1280x720"
# menu_shown FILE: the title's strokes are lit (rows 102..126, centred) and the band above
# it is dark.
menu_shown() {
  [ "$(lit "$1" 538 102 742 126)" -gt 200 ] && [ "$(lit "$1" 384 14 896 79)" -eq 0 ]
}
# The selection outline's left side: menu entry i is framed from row 201 + 37.5 i to
# 238.5 + 37.5 i, at column 443 (one menu unit is 720 / 768 pixels).
selected_entry() {
  local i
  menu_shown "$1" || { echo none; return; }
  for i in 0 1 2 3 4 5; do
    if [ "$(lit "$1" 441 $((205 + 75 * i / 2)) 446 $((234 + 75 * i / 2)))" -gt 20 ]; then
      echo $((i + 1))
      return
    fi
  done
  echo none
}
[ "$(selected_entry "$menu")" = 1 ] || e2e_fail "menu does not start on entry 1"

# TolvaneGlyph: the lit terrain below a starry sky. Moving the mouse down tilts the view
# down and moving it up tilts it up: the ground drops down the picture. Swinging strokes
# and the walk change the picture too, so the ground's mean row when looking up must lie
# well below that of the looks down just before and after (a few tries, as the walker may
# stand pressed against a stroke that hides the ground).
xdotool key --delay 60 Down Return
sleep 1.5
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "TolvaneGlyph did not start"
first=$(next_shot)
[ "$(selected_entry "$first")" = none ] || e2e_fail "still in the menu after Return on entry 2"
# look Y...: the pointer through these rows of the middle column, then a few frames.
look() {
  local y
  for y in "$@"; do xdotool mousemove --window "$E2E_WIN" 640 "$y"; sleep 0.05; done
  sleep 0.3
}
ground_row() { "$TOOLS/png_measure" rows "$1" 160 | awk '{print $1}'; }
look 380 400 420 440
turned=""
for attempt in 1 2 3; do
  down1=$(next_shot)
  look 420 380 340 300 280
  up=$(next_shot)
  look 300 340 380 420 440
  down2=$(next_shot)
  read -r changed total < <("$TOOLS/png_measure" diff "$down1" "$up")
  rows="$(ground_row "$down1") $(ground_row "$up") $(ground_row "$down2")"
  read -r r1 ru r2 <<<"$rows"
  if [ "$changed" -gt $((total / 5)) ] && [ "$ru" -ge $((r1 + 80)) ] && [ "$ru" -ge $((r2 + 80)) ]; then
    turned=$attempt
    break
  fi
done
[ -n "$turned" ] || e2e_fail "the view did not tilt with the mouse (ground rows $rows, $changed pixels changed)"

xdotool key Escape
sleep 0.7
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in TolvaneGlyph ended the program"
back=$(next_shot)
[ "$(selected_entry "$back")" = 2 ] || e2e_fail "Escape did not return to the menu on entry 2"

# KessarEra: units drift on a black field. Aim the cross-hair at one, press, move away,
# and the held unit is tied to the cross-hair by a line until the release.
xdotool mousemove --window "$E2E_WIN" 30 30
xdotool key --delay 60 Down Return
started=$(now)
sleep 1
xdotool mousemove --window "$E2E_WIN" 31 31
sleep 0.2
kessar=$(next_shot)
[ "$(selected_entry "$kessar")" = none ] || e2e_fail "still in the menu after Return on entry 3"
[ "$(lit "$kessar" 0 0 1280 720 40)" -lt 100000 ] || e2e_fail "KessarEra frame is not dark"

# pointer_for X Y T: the pointer that puts the cross-hair on pixel (X, Y) at T seconds of
# game time (the two lines through the cursor tilt by 2 sin t and 2 cos t field units at
# their ends, t = ticks / 100); crosshair_at X Y T: where the cross-hair of pointer (X, Y)
# is then.
pointer_for() {
  calc "t = $3 * 0.625; s = 2 * sin(t); k = 2 * cos(t);
        fx = $1 * 60 / 1280; fy = (720 - $2) * 40 / 720;
        cx = fx - s * (1 - fy / 20); cy = fy - k * (1 - fx / 30);
        printf \"%d %d\", cx * 1280 / 60 + 0.5, 720 - cy * 720 / 40 + 0.5"
}
crosshair_at() {
  calc "t = $3 * 0.625; s = 2 * sin(t); k = 2 * cos(t);
        cx = $1 * 60 / 1280; cy = (720 - $2) * 40 / 720;
        x = (cx + s - s * (cy + k) / 20) / (1 - s * k / 600); y = cy + k * (1 - x / 30);
        printf \"%d %d\", x * 1280 / 60 + 0.5, 720 - y * 720 / 40 + 0.5"
}
# on_line FILE AX AY BX BY: the points at 35, 50 and 65 % of the way from A to B are lit.
on_line() {
  local f x y
  for f in 0.35 0.5 0.65; do
    read -r x y < <(calc "printf \"%d %d\", $2 + ($4 - $2) * $f, $3 + ($5 - $3) * $f")
    [ "$(lit "$1" $((x - 12)) $((y - 12)) $((x + 12)) $((y + 12)) 100)" -ge 3 ] || return 1
  done
}

# Each try: two shots give a unit's place and speed; the cross-hair waits on its path
# a little over a second ahead and the button goes down when the unit should be under it
# (it is hovered within 2 field units, about 0.8 seconds either side). Then the pointer
# moves away, and a shot must show the held unit tied to the cross-hair by a line.
caught=""
for attempt in 1 2 3 4 5 6; do
  t1=$(now)
  s1=$(next_shot)
  read -r x1 y1 c1 < <("$TOOLS/png_measure" spot "$s1" 150 60 60 1220 660 31 31)
  [ "$c1" -ge 40 ] || continue
  t2=$(now)
  s2=$(next_shot)
  read -r x2 y2 c2 < <("$TOOLS/png_measure" spot "$s2" 150 $((x1 - 150)) $((y1 - 150)) $((x1 + 150)) $((y1 + 150)) 31 31)
  [ "$c2" -ge 40 ] || continue
  at=$(calc "print $(now) + 1.2")
  read -r ux uy ok < <(calc "dt = $t2 - $t1; vx = ($x2 - $x1) / dt; vy = ($y2 - $y1) / dt;
    x = $x2 + vx * ($at - $t2); y = $y2 + vy * ($at - $t2);
    ok = vx * vx + vy * vy < 100 * 100 && x > 100 && x < 1180 && y > 100 && y < 620;
    printf \"%d %d %d\", x, y, ok")
  [ "$ok" = 1 ] || continue
  read -r px py < <(pointer_for "$ux" "$uy" "$(calc "print $at - $started")")
  if [ "$px" -lt 15 ] || [ "$px" -gt 1265 ] || [ "$py" -lt 15 ] || [ "$py" -gt 705 ]; then continue; fi
  xdotool mousemove --window "$E2E_WIN" "$px" "$py"
  sleep "$(calc "d = $at - $(now); print (d > 0 ? d : 0)")"
  xdotool mousedown 1
  # Away toward the middle of the screen, clear of the unit and the cross-hair.
  qx=$((px < 640 ? px + 300 : px - 300))
  qy=$((py < 360 ? py + 200 : py - 200))
  xdotool mousemove --window "$E2E_WIN" "$qx" "$qy"
  sleep 0.4
  t3=$(now)
  held=$(next_shot)
  xdotool mouseup 1
  read -r hx hy hc < <("$TOOLS/png_measure" spot "$held" 150 $((ux - 50)) $((uy - 50)) $((ux + 50)) $((uy + 50)) "$qx" "$qy")
  read -r cx cy < <(crosshair_at "$qx" "$qy" "$(calc "print $t3 - $started")")
  if [ "$hc" -ge 40 ] && on_line "$held" "$hx" "$hy" "$cx" "$cy"; then
    caught=$attempt
    break
  fi
  sleep 0.2
done
[ -n "$caught" ] || e2e_fail "never caught a unit under the cross-hair"
# Released, the unit sets off along the line toward where the cross-hair was.
sleep 0.5
released=$(next_shot)
read -r rx0 ry0 rx1 ry1 < <(calc "ex = $hx + 1.5 * ($cx - $hx); ey = $hy + 1.5 * ($cy - $hy);
  printf \"%d %d %d %d\", ($hx < ex ? $hx : ex) - 40, ($hy < ey ? $hy : ey) - 40,
                          ($hx > ex ? $hx : ex) + 40, ($hy > ey ? $hy : ey) + 40")
read -r fx fy fc < <("$TOOLS/png_measure" spot "$released" 150 "$rx0" "$ry0" "$rx1" "$ry1" "$qx" "$qy")
read -r along off < <(calc "dx = $cx - $hx; dy = $cy - $hy; l2 = dx * dx + dy * dy;
  a = (($fx - $hx) * dx + ($fy - $hy) * dy) / l2; o = (($fx - $hx) * dy - ($fy - $hy) * dx) / sqrt(l2);
  printf \"%d %d\", a * 100, (o < 0 ? -o : o)")
[ "$fc" -ge 40 ] && [ "$along" -ge 5 ] && [ "$off" -le 30 ] ||
  e2e_fail "the released unit did not head for the cross-hair (found at $fx,$fy: $along % along, $off px off)"

xdotool key Escape
sleep 0.7
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in KessarEra ended the program"
last=$(next_shot)
[ "$(selected_entry "$last")" = 3 ] || e2e_fail "Escape did not return to the menu on entry 3"
xdotool key Escape
e2e_wait_exit 10
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report
rm -rf "$E2E_DIR"
echo "tolvane_kessar: ok (view tilted on try $turned, unit caught on try $caught)"
