# quillorn from another working directory, menu entries 2 and 3: Down and Return start
# TolvaneGlyph, where the mouse turns the view; Escape returns to the menu with entry 2
# selected; Down and Return start KessarEra, where a press over a unit, a move and a
# release grab it and fling it; Escape, Escape end the program with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
TOOLS=$E2E_TOOLS
for tool in png_measure; do
  [ -x "$TOOLS/$tool" ] || e2e_fail "no $tool in $TOOLS"
done
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# lit FILE MIN X0 Y0 X1 Y1...: the lit pixels of each rectangle, rows from the top.
lit() { "$TOOLS/png_measure" lit "$@"; }
now() { date +%s.%N; }
calc() { awk "BEGIN { OFMT = \"%.6f\"; $1 }"; }

e2e_start "$BUILD/album/quillorn" quillorn
[ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/album" && pwd)" ] || e2e_fail "not started elsewhere"
xdotool mousemove --window "$E2E_WIN" 640 360  # the menu ignores the mouse
# The program numbers its screenshots from 0 in each run.
next_shot() { e2e_shot "$(find "$E2E_DIR" -name 'screen*.png' | wc -l)"; }
# selected_entry FILE: the selected menu entry (1 to 6), or "none" when the menu is not
# shown. The menu shows when the title's strokes are lit (rows 102..126, centred) and the
# band above it is dark; entry i is framed from row 201 + 37.5 i to 238.5 + 37.5 i, with
# the left side at column 443 (one menu unit is 720 / 768 pixels).
selected_entry() {
  local i rects="538 102 742 126 384 14 896 79" counts
  for i in 0 1 2 3 4 5; do rects="$rects 441 $((205 + 75 * i / 2)) 446 $((234 + 75 * i / 2))"; done
  read -r -a counts < <(lit "$1" 64 $rects)
  if [ "${counts[0]}" -gt 200 ] && [ "${counts[1]}" -eq 0 ]; then
    for i in 0 1 2 3 4 5; do
      [ "${counts[$((i + 2))]}" -gt 20 ] && { echo $((i + 1)); return; }
    done
  fi
  echo none
}
# on_entry N FILE: the menu is shown with entry N (or "none": the menu is not shown).
on_entry() { [ "$(selected_entry "$2")" = "$1" ]; }
e2e_wait_shot 60 on_entry 1 || e2e_fail "menu does not start on entry 1"
menu=$SHOT
read -r changed total < <("$TOOLS/png_measure" diff "$menu" "$menu")
[ "$total" -eq $((1280 * 720)) ] || e2e_fail "screen is not the server's 1280x720"

# TolvaneGlyph: the lit terrain below a starry sky. Moving the mouse down tilts the view
# down and moving it up tilts it up: the ground drops down the picture. Swinging strokes
# and the walk change the picture too, so the ground's mean row when looking up must lie
# well below that of the looks down just before and after (a few tries, as the walker may
# stand pressed against a stroke that hides the ground).
xdotool key --delay 60 Down Return
e2e_wait_shot 60 on_entry none || e2e_fail "still in the menu after Return on entry 2"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "TolvaneGlyph did not start"
# look Y...: the pointer through these rows of the middle column, then a few frames.
look() {
  local y
  for y in "$@"; do xdotool mousemove --window "$E2E_WIN" 640 "$y"; sleep 0.05; done
  sleep 0.3
}
look 380 400 420 440
# A few tries, more while a loaded machine draws the turns late.
turned=""
tilt_deadline=$((SECONDS + 90))
for ((attempt = 1; attempt <= 3 || SECONDS < tilt_deadline; attempt++)); do
  down1=$(next_shot)
  look 420 380 340 300 280
  up=$(next_shot)
  look 300 340 380 420 440
  down2=$(next_shot)
  read -r changed total < <("$TOOLS/png_measure" diff "$down1" "$up")
  rows=$("$TOOLS/png_measure" rows 160 "$down1" "$up" "$down2" | awk '{print $1}' | xargs)
  read -r r1 ru r2 <<<"$rows"
  if [ "$changed" -gt $((total / 5)) ] && [ "$ru" -ge $((r1 + 80)) ] && [ "$ru" -ge $((r2 + 80)) ]; then
    turned=$attempt
    break
  fi
done
[ -n "$turned" ] || e2e_fail "the view did not tilt with the mouse (ground rows $rows, $changed pixels changed)"

xdotool key Escape
e2e_wait_shot 60 on_entry 2 || e2e_fail "Escape did not return to the menu on entry 2"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in TolvaneGlyph ended the program"

# KessarEra: units drift on a black field. Aim the cross-hair at one, press, move away,
# and the held unit is tied to the cross-hair by a line until the release.
xdotool mousemove --window "$E2E_WIN" 30 30
xdotool key --delay 60 Down Return
started=$(now)
xdotool mousemove --window "$E2E_WIN" 31 31
e2e_wait_shot 60 on_entry none || e2e_fail "still in the menu after Return on entry 3"
kessar=$SHOT
[ "$(lit "$kessar" 40 0 0 1280 720)" -lt 100000 ] || e2e_fail "KessarEra frame is not dark"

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
  local rects counts
  rects=$(calc "for (f = 0.35; f < 0.7; f += 0.15) { x = int($2 + ($4 - $2) * f); y = int($3 + ($5 - $3) * f);
    printf \"%d %d %d %d \", x - 16, y - 16, x + 16, y + 16 }")
  read -r -a counts < <(lit "$1" 100 $rects)
  [ "${counts[0]}" -ge 3 ] && [ "${counts[1]}" -ge 3 ] && [ "${counts[2]}" -ge 3 ]
}

# Each try: two shots give the place and speed of a unit away from the edges; the cross-hair waits on its path
# most of a second ahead and the button goes down when the unit should be under it
# (it is hovered within 2 field units, about 0.8 seconds either side). Then the pointer
# moves away, and a shot must show the held unit tied to the cross-hair by a line.
caught=""
tries=""
catch_deadline=$((SECONDS + 120))
for ((attempt = 1; attempt <= 8 || SECONDS < catch_deadline; attempt++)); do
  t1=$(now)
  s1=$(next_shot)
  read -r x1 y1 c1 < <("$TOOLS/png_measure" spot "$s1" 150 160 130 1120 590 31 31)
  [ "$c1" -ge 40 ] || { tries="$tries; no unit seen"; sleep 0.5; continue; }
  t2=$(now)
  s2=$(next_shot)
  read -r x2 y2 c2 < <("$TOOLS/png_measure" spot "$s2" 150 $((x1 - 150)) $((y1 - 150)) $((x1 + 150)) $((y1 + 150)) 31 31)
  [ "$c2" -ge 40 ] || { tries="$tries; unit at $x1,$y1 lost"; continue; }
  at=$(calc "print $(now) + 0.8")
  read -r ux uy ok < <(calc "dt = $t2 - $t1; vx = ($x2 - $x1) / dt; vy = ($y2 - $y1) / dt;
    x = $x2 + vx * ($at - $t2); y = $y2 + vy * ($at - $t2);
    ok = vx * vx + vy * vy < 100 * 100 && x > 60 && x < 1220 && y > 60 && y < 660;
    printf \"%d %d %d\", x, y, ok")
  [ "$ok" = 1 ] || { tries="$tries; unit from $x1,$y1 to $x2,$y2 heads off the screen"; continue; }
  read -r px py < <(pointer_for "$ux" "$uy" "$(calc "print $at - $started")")
  if [ "$px" -lt 15 ] || [ "$px" -gt 1265 ] || [ "$py" -lt 15 ] || [ "$py" -gt 705 ]; then
    tries="$tries; pointer $px,$py off the screen"
    continue
  fi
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
  let_go=$(now)
  read -r hx hy hc < <("$TOOLS/png_measure" spot "$held" 150 $((ux - 80)) $((uy - 80)) $((ux + 80)) $((uy + 80)) "$qx" "$qy")
  read -r cx cy < <(crosshair_at "$qx" "$qy" "$(calc "print $t3 - $started")")
  if [ "$hc" -ge 40 ] && on_line "$held" "$hx" "$hy" "$cx" "$cy"; then
    caught=$attempt
    break
  fi
  tries="$tries; aimed at $ux,$uy, held spot $hx,$hy ($hc lit), cross-hair $cx,$cy, no line"
  sleep 0.2
done
[ -n "$caught" ] || e2e_fail "never caught a unit under the cross-hair$tries"
# Released, the unit sets off toward where the cross-hair was at 2.5 field units a
# second: look for it around where it should be by the time of the next shot.
sleep 0.5
t4=$(now)
released=$(next_shot)
read -r ex ey < <(calc "hx = $hx * 60 / 1280; hy = (720 - $hy) * 40 / 720;
  dx = $cx * 60 / 1280 - hx; dy = (720 - $cy) * 40 / 720 - hy; l = sqrt(dx * dx + dy * dy);
  d = 2.5 * ($t4 - $let_go); x = hx + dx / l * d; y = hy + dy / l * d;
  printf \"%d %d\", x * 1280 / 60, 720 - y * 720 / 40")
read -r fx fy fc < <("$TOOLS/png_measure" spot "$released" 150 $((ex - 40)) $((ey - 40)) $((ex + 40)) $((ey + 40)) "$qx" "$qy")
read -r gone near < <(calc "printf \"%d %d\", sqrt(($fx - $hx) ^ 2 + ($fy - $hy) ^ 2), sqrt(($fx - $ex) ^ 2 + ($fy - $ey) ^ 2)")
[ "$fc" -ge 40 ] && [ "$gone" -ge 25 ] && [ "$near" -le 50 ] ||
  e2e_fail "the released unit did not head for the cross-hair (from $hx,$hy toward $cx,$cy: expected at $ex,$ey, found $fx,$fy)"

xdotool key Escape
e2e_wait_shot 60 on_entry 3 || e2e_fail "Escape did not return to the menu on entry 3"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in KessarEra ended the program"
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report
rm -rf "$E2E_DIR"
echo "tolvane_kessar: ok (view tilted on try $turned, unit caught on try $caught)"
