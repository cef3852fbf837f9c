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
# Each frame runs one tick at most, however late it comes (KessarEra below).
export ENGINE_MAX_FRAME_TICKS=1

# lit FILE MIN X0 Y0 X1 Y1...: the lit pixels of each rectangle, rows from the top.
lit() { "$TOOLS/png_measure" lit "$@"; }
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
# look DY: the pointer moved by DY pixels down (up when negative) in six equal steps, then
# a few frames. Relative moves: where the program warps the pointer back to the middle
# (a hidden cursor in full screen), a loaded machine does so at other moments than an idle
# one, and absolute positions would then add up to other motions; six moves of DY / 6 are
# DY, wherever the pointer was put back. 240 pixels tilt the view by 2.4 radians, more
# than from one end of its range to the other.
look() {
  local i
  for i in 1 2 3 4 5 6; do xdotool mousemove_relative -- 0 $(($1 / 6)); sleep 0.05; done
  sleep 0.3
}
look 120
# A few tries, more while a loaded machine draws the turns late.
turned=""
tilt_deadline=$((SECONDS + 240))
for ((attempt = 1; attempt <= 6 || SECONDS < tilt_deadline; attempt++)); do
  down1=$(next_shot)
  look -240
  up=$(next_shot)
  look 240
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

# KessarEra: units drift on a black field (60 x 40 field units; one is 64/3 pixels across
# and 18 down). Aim the cross-hair at one, press, move away, and the held unit is tied to
# the cross-hair by a line until the release; released, it heads for the cross-hair.
# The cross-hair's wobble and where a unit is by now come from the pictures the program
# drew, or are left out. Each frame runs one tick at most (set at the start): on a loaded
# machine whose screenshots come seconds apart, a unit then moves a few frames' worth
# between two of them, not seconds' worth, and the clicks last as long as the unit's
# speed seen in the pictures needs.
xdotool mousemove --window "$E2E_WIN" 30 30
xdotool key --delay 60 Down Return
xdotool mousemove --window "$E2E_WIN" 31 31
e2e_wait_shot 60 on_entry none || e2e_fail "still in the menu after Return on entry 3"
kessar=$SHOT
[ "$(lit "$kessar" 40 0 0 1280 720)" -lt 100000 ] || e2e_fail "KessarEra frame is not dark"

# The cross-hair's two lines run through the cursor tilted by up to 2 field units at their
# ends, so at the centre of the screen it is the cursor itself whatever the wobble, and
# within 12 pixels of it as far as 100 pixels across and 80 up or down from there: the
# pointer waits at the centre while the units are watched, and goes near it after a grab.
mid_x=640
mid_y=360
xdotool mousemove --window "$E2E_WIN" "$mid_x" "$mid_y"
# unit_near FILE X Y R [CX CY]: the busiest unit-sized spot within R pixels of (X, Y),
# clear of the cross-hair at (CX, CY) (the centre): "x y lit".
unit_near() {
  "$TOOLS/png_measure" spot "$1" 150 $(($2 - $4)) $(($3 - $4)) $(($2 + $4)) $(($3 + $4)) "${5:-$mid_x}" "${6:-$mid_y}"
}
# on_line FILE AX AY BX BY: the points at 35, 50 and 65 % of the way from A to B are lit.
on_line() {
  local rects counts
  rects=$(calc "for (f = 0.35; f < 0.7; f += 0.15) { x = int($2 + ($4 - $2) * f); y = int($3 + ($5 - $3) * f);
    printf \"%d %d %d %d \", x - 16, y - 16, x + 16, y + 16 }")
  read -r -a counts < <(lit "$1" 100 $rects)
  [ "${counts[0]}" -ge 3 ] && [ "${counts[1]}" -ge 3 ] && [ "${counts[2]}" -ge 3 ]
}
# aim_point X1 Y1 X2 Y2 DMIN: a point ahead on the line of a unit seen at 1 and then at 2,
# DMIN to 24 field units beyond 2, where the cross-hair of a cursor there stays within 1.5
# field units of the cursor (at most 450 pixels from the centre across, 270 up or down),
# and the point near the centre the pointer goes to after the grab: one where a unit held
# at the aim and a line from it are clear of the cross-hair's own lines (180 and 120
# pixels off it at least). "x y" of the aim in pixels, the field units ahead, and "x y" of
# the point near the centre; or "none".
aim_point() {
  calc "ux = ($3 - $1) * 3 / 64; uy = ($2 - $4) / 18; l = sqrt(ux * ux + uy * uy); ux /= l; uy /= l;
    for (d = $5; d <= 24; d += 0.25) {
      x = $3 + ux * d * 64 / 3; y = $4 - uy * d * 18; ax = x - $mid_x; ay = y - $mid_y;
      sx = ax < 0 ? -1 : 1; sy = ay < 0 ? -1 : 1; ax *= sx; ay *= sy;
      if (ax >= 80 && ax <= 450 && ay >= 40 && ay <= 270) {
        tx = ax >= 180 ? $mid_x : x - 180 * sx; ty = ay >= 120 ? $mid_y : y - 120 * sy;
        printf \"%d %d %d %d %d\", x, y, d, tx, ty; exit
      }
    }
    print \"none\""
}

# Released, the unit sets off toward the cross-hair and keeps going that way: a picture
# drawn after the release shows it moved along the line from where it was held through
# the cross-hair. Where the unit is is found on that line: the busiest 48-pixel window
# centred on it, in steps of 8 pixels as far again beyond the cross-hair (or to the edge
# of the screen), leaving out those the cross-hair's lines cross (within 60 pixels of its
# column or 50 of its row).
# It must lie at least 40 pixels (about two field units) from where the unit was held, with
# a unit's lit pixels; a unit that stayed or went elsewhere never shows there.
along() {
  local rects counts
  rects=$(calc "dx = $tie_x - $hx; dy = $tie_y - $hy; l = sqrt(dx * dx + dy * dy);
    for (k = 0; k <= 2 * l; k += 8) { x = int($hx + dx * k / l); y = int($hy + dy * k / l);
      if (x < 24 || y < 24 || x > 1256 || y > 696) break;
      if ((x - $tie_x) ^ 2 < 60 ^ 2 || (y - $tie_y) ^ 2 < 50 ^ 2) { printf \"0 0 0 0 \"; continue }
      printf \"%d %d %d %d \", x - 24, y - 24, x + 24, y + 24 }")
  read -r -a counts < <(lit "$1" 150 $rects)
  best=0
  reached=0
  for ((i = 0; i < ${#counts[@]}; i++)); do
    [ "${counts[$i]}" -gt "$best" ] && { best=${counts[$i]}; reached=$((8 * i)); }
  done
  [ "$best" -ge 40 ] && [ "$reached" -ge 40 ]
}

# Each try watches a unit until it has gone 80 pixels (looked for up to 250 pixels from
# where it was last seen, as far as it goes in four seconds at full speed; for a minute at
# most), puts the cursor on its line ahead, and clicks there again and again: a press
# grabs a unit within 2 field units of the cross-hair and stops it, the release sends it
# toward the cross-hair, so once one has come by it stays under the cross-hair. A last
# press holds it, and the pointer goes to the point near the centre: a shot must show the
# held unit tied to the cross-hair by a line, and once released, one must show it on its
# way there. A unit that comes late (a loaded machine's clicks reach the game late) only
# costs another try.
caught=""
tries=""
catch_deadline=$((SECONDS + 240))
for ((attempt = 1; attempt <= 8 || SECONDS < catch_deadline; attempt++)); do
  ((SECONDS < catch_deadline + 120)) || break
  # Units that meet burst, and none come back: when the field has shown none for a while,
  # the game is left and started again, with its units anew.
  if [ "${unseen:-0}" -ge 4 ]; then
    unseen=0
    xdotool key Escape
    e2e_wait_shot 60 on_entry 3 || e2e_fail "Escape did not return to the menu on entry 3"
    xdotool key Return
    e2e_wait_shot 60 on_entry none || e2e_fail "still in the menu after Return on entry 3"
    tries="$tries; started again"
  fi
  s1=$(next_shot)
  t1=$EPOCHREALTIME
  # The busiest spot on the whole field is often the same unit try after try, one whose
  # way never passes where the cursor can aim: each try looks in another quarter of the
  # screen first.
  quarter=(40 40 640 360 640 40 1240 360 640 360 1240 680 40 360 640 680)
  read -r x1 y1 c1 < <("$TOOLS/png_measure" spot "$s1" 150 "${quarter[@]:$((attempt % 4 * 4)):4}" "$mid_x" "$mid_y")
  [ "$c1" -ge 40 ] ||
    read -r x1 y1 c1 < <("$TOOLS/png_measure" spot "$s1" 150 40 40 1240 680 "$mid_x" "$mid_y")
  [ "$c1" -ge 40 ] || { unseen=$((${unseen:-0} + 1)); tries="$tries; no unit seen"; continue; }
  unseen=0
  x2=$x1
  y2=$y1
  watch_deadline=$((SECONDS + 60))
  for ((look = 0; look < 12 || SECONDS < watch_deadline; look++)); do
    s2=$(next_shot)
    t2=$EPOCHREALTIME
    read -r nx ny c2 < <(unit_near "$s2" "$x2" "$y2" 250)
    [ "$c2" -ge 40 ] || break
    x2=$nx
    y2=$ny
    (((x2 - x1) ** 2 + (y2 - y1) ** 2 >= 80 ** 2)) && break
  done
  (((x2 - x1) ** 2 + (y2 - y1) ** 2 >= 80 ** 2)) || { tries="$tries; unit at $x1,$y1 lost or still"; continue; }
  # The field units a second the unit was seen going (0.04 a tick: 2.5 a second at full
  # speed). The aim lies as far ahead as it goes in two seconds, the time the clicks may
  # take to begin, and 2 to 6 field units.
  speed=$(calc "ux = ($x2 - $x1) * 3 / 64; uy = ($y2 - $y1) / 18; print sqrt(ux * ux + uy * uy) / ($t2 - $t1)")
  read -r ax ay ahead tie_x tie_y < <(aim_point "$x1" "$y1" "$x2" "$y2" "$(calc "d = 2 * $speed; print (d < 2 ? 2 : (d > 6 ? 6 : d))")")
  [[ ${tie_y:-} =~ ^[0-9]+$ ]] || { tries="$tries; unit from $x1,$y1 to $x2,$y2 passes nowhere to aim"; continue; }
  xdotool mousemove --window "$E2E_WIN" "$ax" "$ay"
  # 25 clicks a second for half as long again as the unit takes to come that far at that
  # speed, and four seconds more, two minutes at most; a unit caught early waits there.
  clicks=$(calc "s = 1.5 * $ahead / $speed + 4; print int(25 * (s < 120 ? s : 120))")
  xdotool click --repeat "$clicks" --delay 40 1
  xdotool mousedown 1
  xdotool mousemove --window "$E2E_WIN" "$tie_x" "$tie_y"
  held=$(next_shot)
  read -r hx hy hc < <(unit_near "$held" "$ax" "$ay" 80 "$tie_x" "$tie_y")
  xdotool mouseup 1
  if [ "$hc" -ge 40 ] && on_line "$held" "$hx" "$hy" "$tie_x" "$tie_y"; then
    # A held unit stands still in the others' way, and one that meets it bursts with it:
    # a unit that is gone after the release only costs another try.
    if e2e_wait_shot 30 along; then
      caught=$attempt
      break
    fi
    tries="$tries; held at $hx,$hy, released, not seen on its line through the cross-hair at $tie_x,$tie_y (the busiest spot $reached pixels along, $best lit)"
  else
    tries="$tries; aimed at $ax,$ay on the line from $x1,$y1 to $x2,$y2 (seen going $speed field units a second, $clicks clicks), held spot $hx,$hy ($hc lit), no line"
  fi
  # Back to the centre, where the cross-hair is the cursor and the watching leaves it out.
  xdotool mousemove --window "$E2E_WIN" "$mid_x" "$mid_y"
done
[ -n "$caught" ] || e2e_fail "never caught a unit under the cross-hair and saw it head there once released$tries"

xdotool key Escape
e2e_wait_shot 60 on_entry 3 || e2e_fail "Escape did not return to the menu on entry 3"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in KessarEra ended the program"
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report
rm -rf "$E2E_DIR"
echo "tolvane_kessar: ok (view tilted on try $turned, unit caught on try $caught$tries; released unit $reached pixels along its line)"
