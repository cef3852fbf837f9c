# vexillon as a player meets it: a copy of the program and its dat/ in a scratch
# directory, started from another, with a fake xdg-open on PATH that records what it is
# asked to open. Words typed become orange blocks on the blue tower, the music is heard
# through SDL's disk driver, "quit" ends the run; then the counter went up by one, the log
# holds the typed words, and xdg-open got the log's absolute path.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROBE=$E2E_TOOLS/png_probe
CHECK=$E2E_TOOLS/audio_raw_check
PROGRAM=$BUILD/games/vexillon/vexillon
for tool in "$PROBE" "$CHECK" "$PROGRAM"; do [ -x "$tool" ] || e2e_fail "no $tool"; done
[ -f "$BUILD/games/vexillon/dat/text/grit.txt" ] || e2e_fail "no generated corpus"

WORK=$(mktemp -d)
mkdir -p "$WORK/install" "$WORK/bin"
cp "$PROGRAM" "$WORK/install/"
cp -r "$BUILD/games/vexillon/dat" "$WORK/install/"
rm -f "$WORK/install/dat/counter"
printf '41' > "$WORK/install/dat/counter"
cat > "$WORK/bin/xdg-open" <<EOF
#!/bin/sh
printf '%s\n' "\$@" > "$WORK/opened.tmp" && mv "$WORK/opened.tmp" "$WORK/opened"
EOF
chmod +x "$WORK/bin/xdg-open"
export PATH="$WORK/bin:$PATH"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$WORK/out.raw SDL_DISKAUDIODELAY=46
# A frame runs at most one tick of the game. The eye drifts round the tower on its own, so
# a block that faced the camera when it was made is seen from the side, thin, after a few
# seconds of game time; on a busy machine typing the words and the screenshots after them
# take that long. Held to a tick a frame, the game's clock slows with the machine.
export ENGINE_MAX_FRAME_TICKS=1

e2e_start "$WORK/install/vexillon" "Vexillon 2010"
# e2e_start's trap would leave WORK behind; keep both.
trap 'kill "${E2E_PID:-}" 2>/dev/null; kill "${E2E_XPID:-}" 2>/dev/null; rm -rf "$WORK"' EXIT

# Pixels with red at 200 or more: orange typed words; the blue corpus lines, the grid and
# the links stay well below it.
orange() { e2e_lit "$1" 0 0 1000 1000 200 0; }
# Lit pixels (any channel at 64 or more) per mille of the picture.
lit() {
  local w h
  read -r w h < <(e2e_probe "$1")
  echo $(($(e2e_lit "$1" 0 0 1000 1000) * 1000 / (w * h)))
}

# A first screenshot shows the program is drawing, and so reading keys, before typing.
e2e_next_shot
xdotool type --delay 80 "flag tower Stone"
xdotool key Return
typed_shown() {
  typed=$(orange "$1")
  tower=$(lit "$1")
  [ "$tower" -ge 5 ] && [ "$typed" -ge 800 ]
}
e2e_wait_shot 60 typed_shown || true
echo "orange pixels $typed; lit ${tower} per mille"
# The tower alone leaves a few dozen pixels that bright where its lines cross.
[ "$tower" -ge 5 ] || e2e_fail "the tower is not on screen: ${tower} per mille lit"
[ "$typed" -ge 800 ] || e2e_fail "typed words did not show as blocks: $typed orange pixels"

# Three seconds of its sound in the capture, however long the program takes to write them.
e2e_capture_grown "$WORK/out.raw" 0 3 "vexillon"
xdotool type --delay 80 "quit "
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

[ "$(cat "$WORK/install/dat/counter")" = "42" ] || e2e_fail "counter is '$(cat "$WORK/install/dat/counter")', not 42"
LOG=$E2E_DIR/input041.txt
[ -f "$LOG" ] || e2e_fail "no log input041.txt in the working directory: $(ls "$E2E_DIR")"
words=$(tr '\n' ' ' < "$LOG" | sed 's/ *$//')
[ "$words" = "flag tower Stone quit" ] || e2e_fail "log holds '$words'"
[ "$(tail -c 1 "$LOG" | od -An -c | tr -d ' ')" = '\n' ] || e2e_fail "the log does not end with a line end"

e2e_until 60 test -f "$WORK/opened"
[ -f "$WORK/opened" ] || e2e_fail "xdg-open was not started"
[ "$(cat "$WORK/opened")" = "$(cd "$E2E_DIR" && pwd -P)/input041.txt" ] ||
  e2e_fail "xdg-open got '$(cat "$WORK/opened")'"

e2e_audible "$WORK/out.raw"
# The drums and tones of every beat: seconds of sound, not a stray frame.
[ "$AUDIBLE" -ge 44100 ] || e2e_fail "the music was not heard: $AUDIBLE audible frames"

# Without its corpus the program cannot run: it says so in one line and ends with status
# 1, and neither spends a run number nor leaves a log nor calls the viewer.
rm -f "$WORK/opened" "$WORK/install/dat/text/grit.txt"
NOCORPUS=$(mktemp -d "$WORK/nocorpus.XXXXXX")
(cd "$NOCORPUS" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" timeout 300 "$WORK/install/vexillon" \
  >"$WORK/nocorpus.out" 2>"$WORK/nocorpus.err")
status=$?
[ "$status" -eq 1 ] || e2e_fail "without a corpus the exit status is $status: $(cat "$WORK/nocorpus.err")"
[ "$(wc -l < "$WORK/nocorpus.err")" -eq 1 ] && grep -q 'grit.txt' "$WORK/nocorpus.err" ||
  e2e_fail "without a corpus it said: '$(cat "$WORK/nocorpus.err")'"
[ "$(cat "$WORK/install/dat/counter")" = "42" ] || e2e_fail "a run without a corpus moved the counter"
[ -z "$(ls "$NOCORPUS")" ] || e2e_fail "a run without a corpus left $(ls "$NOCORPUS")"
sleep 0.3
[ ! -f "$WORK/opened" ] || e2e_fail "a run without a corpus started the viewer"

rm -rf "$E2E_DIR"
echo "vexillon: ok"
