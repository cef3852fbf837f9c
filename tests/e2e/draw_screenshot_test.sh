# Print Screen saves the frame on screen as screen<n>.png in the working directory, numbered
# from 0 in every run: text, a lit model and a texture frame read from the dat/ beside the
# program (the program runs elsewhere) are all in the picture, the top row first.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
[ -x "$PROBE" ] || e2e_fail "no $PROBE"

# The asset generator writes the real assets; without them the test brings its own.
DAT=$BUILD/testprog/dat
if [ ! -f "$DAT/models/sphere.ac" ]; then
  mkdir -p "$DAT/models"
  cat > "$DAT/models/sphere.ac" <<'AC'
AC3Db
OBJECT poly
name "octahedron"
numvert 6
1 0 0
-1 0 0
0 1 0
0 -1 0
0 0 1
0 0 -1
numsurf 8
SURF 0x10
refs 3
0 0 0
2 0 0
4 0 0
SURF 0x10
refs 3
2 0 0
1 0 0
4 0 0
SURF 0x10
refs 3
1 0 0
3 0 0
4 0 0
SURF 0x10
refs 3
3 0 0
0 0 0
4 0 0
SURF 0x10
refs 3
2 0 0
0 0 0
5 0 0
SURF 0x10
refs 3
1 0 0
2 0 0
5 0 0
SURF 0x10
refs 3
3 0 0
1 0 0
5 0 0
SURF 0x10
refs 3
0 0 0
3 0 0
5 0 0
kids 0
AC
fi
if [ ! -f "$DAT/img/wand00.png" ]; then
  mkdir -p "$DAT/img"
  # A 4 x 4 opaque pale blue PNG.
  printf '\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x04\x08\x06\x00\x00\x00\xa9\xf1\x9e\x7e\x00\x00\x00\x16\x49\x44\x41\x54\x78\x5e\x63\x3c\x71\xe7\xff\x7f\x06\x24\xc0\xc4\x80\x06\x08\x0b\x00\x00\xee\xe3\x03\xaa\xcf\xe0\x3d\xd5\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82' \
    > "$DAT/img/wand00.png"
fi

e2e_start "$BUILD/testprog/enginetest" enginetest
e2e_wait_log "^regions "
# A file from an earlier run is overwritten: numbering starts at 0 in every run.
echo "not a picture" > "$E2E_DIR/screen0.png"

png_whole() { "$PROBE" "$1" >/dev/null 2>&1; }
wait_for_png() {
  e2e_until 60 png_whole "$1" || e2e_fail "$1 was not written"
}
xdotool key Print
wait_for_png "$E2E_DIR/screen0.png"
xdotool key Print
wait_for_png "$E2E_DIR/screen1.png"
[ -e "$E2E_DIR/screen2.png" ] && e2e_fail "one Print Screen wrote two files"

read -r W H < <(sed -n 's/^state running \([0-9]*\)x\([0-9]*\)$/\1 \2/p' "$E2E_LOG")
[ "$("$PROBE" "$E2E_DIR/screen0.png")" = "$W $H" ] || e2e_fail "screen0.png is not ${W}x${H}"

# lit_percent NAME: the percentage of the named region's pixels with a channel >= 64.
region() { sed -n "s/^regions .*$1 \([0-9]*\) \([0-9]*\) \([0-9]*\) \([0-9]*\).*/\1 \2 \3 \4/p" "$E2E_LOG"; }
lit_percent() {
  local lit total
  read -r lit total < <("$PROBE" "$E2E_DIR/screen0.png" $(region "$1"))
  [ "${total:-0}" -gt 0 ] || e2e_fail "region $1 is empty"
  echo $((lit * 100 / total))
}
text=$(lit_percent text)
gap=$(lit_percent gap)
model=$(lit_percent model)
texture=$(lit_percent texture)
echo "lit: text $text% gap $gap% model $model% texture $texture%"
# Strokes, not a filled block: some of the text box is lit, most of it not.
[ "$text" -ge 2 ] && [ "$text" -le 50 ] || e2e_fail "text region lit $text%"
[ "$gap" -eq 0 ] || e2e_fail "the dark panel between text and model is lit ($gap%)"
[ "$model" -ge 20 ] || e2e_fail "model region lit $model%"
[ "$texture" -ge 2 ] || e2e_fail "texture region lit $texture%"
# The first rows are the top of the screen (the panel), the last rows the red and blue halves.
read -r top_lit top_total < <("$PROBE" "$E2E_DIR/screen0.png" 0 0 "$W" 2)
[ "$top_lit" -eq 0 ] || e2e_fail "top rows are lit: the picture is upside down"
read -r bottom_lit bottom_total < <("$PROBE" "$E2E_DIR/screen0.png" 0 $((H - 2)) "$W" "$H")
[ "$bottom_lit" -eq "$bottom_total" ] || e2e_fail "bottom rows are not the red and blue halves"
cmp -s "$E2E_DIR/screen0.png" "$E2E_DIR/screen1.png" || e2e_fail "two screenshots of a still frame differ"

xdotool key Escape
sleep 0.3
e2e_quit
ls "$E2E_DIR"/screen*.png | grep -qv 'screen[01]\.png' && e2e_fail "unexpected screenshot files"
# The frames before a screenshot are kept only for a test that asks for them.
[ -z "$(find "$E2E_DIR" -name 'frame*')" ] || e2e_fail "frames saved beside the screenshots unasked"
rm -rf "$E2E_DIR"
echo "draw screenshot: ok"
