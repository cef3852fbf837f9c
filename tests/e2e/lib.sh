# Helpers shared by the end-to-end scripts: start a program in its own working directory on
# a private X server, find its window, send it input with xdotool, read its screenshots and
# captured sound, walk the album menu, and wait for the program to end. A script sets
# BUILD (the build tree) before sourcing this file.

e2e_fail() { echo "FAIL: $*" >&2; [ -n "${E2E_LOG:-}" ] && [ -f "$E2E_LOG" ] && sed 's/^/  | /' "$E2E_LOG" >&2; exit 1; }

# The tools that read the screenshots and the captured sound: the build tree's, or those in
# E2E_TOOLS, a tree's built without sanitizers. They are not what is under test, and in a
# sanitizer tree they read every screenshot about three times slower, which on a busy
# machine can make a script miss a moment it waits for.
E2E_TOOLS=${E2E_TOOLS:-${BUILD:-}/tests/tools}
PROBE=${PROBE:-$E2E_TOOLS/png_probe}

# e2e_own_display: starts a private X server for this script and points DISPLAY at it, so
# end-to-end tests can run side by side without sharing a pointer or keyboard focus. The
# server and the program are stopped when the script ends.
e2e_own_display() {
  [ -n "${E2E_XPID:-}" ] && return 0
  local fdfile n=""
  fdfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x720x24 -noreset -nolisten tcp 3>"$fdfile" >/dev/null 2>&1 &
  E2E_XPID=$!
  trap 'kill "${E2E_PID:-}" 2>/dev/null; kill "$E2E_XPID" 2>/dev/null' EXIT
  local deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    n=$(head -1 "$fdfile" 2>/dev/null)
    [ -n "$n" ] && [ "$(wc -l <"$fdfile")" -ge 1 ] && break
    sleep 0.1
  done
  rm -f "$fdfile"
  [ -n "$n" ] || { echo "FAIL: no X server started" >&2; exit 1; }
  export DISPLAY=":$n"
  deadline=$((SECONDS + 60))
  while [ "$SECONDS" -lt "$deadline" ]; do
    xdpyinfo >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "FAIL: X server :$n does not answer" >&2
  exit 1
}

# e2e_start PROGRAM CAPTION [ARGUMENT...]: runs PROGRAM in a fresh temp dir on the script's
# own X server; sets E2E_PID, E2E_WIN, E2E_DIR, E2E_LOG.
e2e_start() {
  local prog=$1 caption=$2 i
  shift 2
  e2e_own_display
  E2E_DIR=$(mktemp -d)
  E2E_LOG=$E2E_DIR/out.log
  # The GL driver is loaded and unloaded by the system libraries, and what it keeps until
  # exit shows as leaks from an unknown module; leaks are checked by the unit tests.
  (cd "$E2E_DIR" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$prog" "$@" >"$E2E_LOG" 2>&1) &
  E2E_PID=$!
  # Searched by pid too, and again until it shows: an earlier program on this server may
  # have left a window of the same name, and while SDL sets the video mode it makes and
  # drops windows; a search that meets one being dropped fails with BadWindow.
  # E2E_WINDOW_SECONDS: the deadline (120 s, generous: a sanitizer build on a loaded machine
# starts slowly, and waiting costs only what the program takes).
  local deadline=$((SECONDS + ${E2E_WINDOW_SECONDS:-120}))
  E2E_WIN=""
  while [ -z "$E2E_WIN" ] && [ "$SECONDS" -lt "$deadline" ]; do
    E2E_WIN=$(xdotool search --onlyvisible --all --pid "$E2E_PID" --name "^${caption}\$" 2>/dev/null | head -1)
    [ -n "$E2E_WIN" ] || sleep 0.2
  done
  [ -n "$E2E_WIN" ] || e2e_fail "no window named $caption"
  xdotool mousemove --window "$E2E_WIN" --sync 20 20
  xdotool windowfocus --sync "$E2E_WIN"
  sleep 0.3
}

# Every wait below polls for what it waits for up to a deadline that a loaded machine
# meets (a minute or more): a wait that succeeds costs only the time the program took, so
# the deadline only bounds a failing run. The deadlines count seconds on the clock
# ($SECONDS), not loop rounds, which a loaded machine stretches.

# e2e_until SECONDS COMMAND...: runs COMMAND until it succeeds, for at most SECONDS.
e2e_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# e2e_wait_log PATTERN [SECONDS]: waits until the program's output has a line matching PATTERN.
e2e_wait_log() {
  local pattern=$1 limit=${2:-60}
  e2e_until "$limit" grep -q -- "$pattern" "$E2E_LOG" 2>/dev/null || e2e_fail "output never showed '$pattern'"
}

# e2e_wait_exit [SECONDS]: waits for the program to end; sets E2E_STATUS.
e2e_wait_exit() {
  local limit=${1:-60} deadline
  deadline=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if ! kill -0 "$E2E_PID" 2>/dev/null; then
      wait "$E2E_PID"
      E2E_STATUS=$?
      return 0
    fi
    sleep 0.1
  done
  kill -9 "$E2E_PID" 2>/dev/null
  e2e_fail "program did not exit"
}

# Sanitizer builds write their reports to the program's output.
e2e_no_sanitizer_report() {
  if grep -q -E 'ERROR: (Address|Leak|Undefined|Thread)Sanitizer|runtime error:|WARNING: ThreadSanitizer' "$E2E_LOG"; then
    e2e_fail "sanitizer report"
  fi
}

# e2e_shot N [XDOTOOL COMMANDS...]: Print Screen (right after the given input, in the same
# xdotool call, so the picture shows what the input did at once), then waits for screenN.png
# in the working directory and prints its path. The program numbers its screenshots from
# 0, so N is the number of screenshots it took before. E2E_SHOT_EXT names the format of a
# program that saves another (tga); E2E_SHOT_WAIT the seconds to wait for one (180: a
# sanitizer build on a busy machine can take half a minute over a frame and its file).
# The programs drop a key that comes in the same frame as the window's loss of focus: when
# no file has come a minute after the press, Print Screen is pressed once more, and of the
# files the two presses write, the newer that comes within 10 seconds of the first is
# printed. Only once: each press costs a slow program another frame and file.
e2e_shot() {
  local n=$1 ext=${E2E_SHOT_EXT:-png} presses=1 start=$SECONDS
  shift
  xdotool "$@" key Print
  until e2e_shot_taken "$E2E_DIR/screen$n.$ext"; do
    ((SECONDS - start < ${E2E_SHOT_WAIT:-180})) || e2e_fail "no $E2E_DIR/screen$n.$ext"
    if ((presses == 1 && SECONDS - start >= 60)); then
      xdotool key Print
      presses=2
    fi
    sleep 0.1
  done
  if ((presses == 2)) && e2e_until 10 e2e_shot_taken "$E2E_DIR/screen$((n + 1)).$ext"; then
    n=$((n + 1))
  fi
  # The file is written whole before the program goes on; its size stops changing.
  e2e_until 10 e2e_settled "$E2E_DIR/screen$n.$ext"
  echo "$E2E_DIR/screen$n.$ext"
}

# e2e_shot_taken FILE: the screenshot is there; fails the test at once when the program
# has ended without it.
e2e_shot_taken() {
  [ -s "$1" ] && return 0
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program ended before it wrote $1"
  return 1
}

# e2e_settled FILE: the file's size is the same after a short while.
e2e_settled() {
  local before
  before=$(stat -c %s "$1")
  sleep 0.2
  [ "$(stat -c %s "$1")" = "$before" ]
}

# e2e_next_shot [XDOTOOL COMMANDS...]: e2e_shot with the next number, counted from the
# screenshots already in the working directory; sets SHOT.
e2e_next_shot() {
  local n
  n=$(find "$E2E_DIR" -maxdepth 1 -name "screen*.${E2E_SHOT_EXT:-png}" | wc -l)
  SHOT=$(e2e_shot "$n" "$@") || exit 1
}

# e2e_wait_shot SECONDS COMMAND...: takes screenshots until COMMAND (given the file) holds,
# for at most SECONDS, and at least three: a sanitizer build on a busy machine can take
# half a minute over one, and a change that takes the program a few frames (a game's
# start) must get as many pictures there as anywhere. Sets SHOT to the last one; fails
# when COMMAND never held.
e2e_wait_shot() {
  local limit=$1 start=$SECONDS shots=0
  shift
  while :; do
    e2e_next_shot
    shots=$((shots + 1))
    "$@" "$SHOT" && return 0
    ((SECONDS - start < limit || shots < 3)) || return 1
    sleep 0.3
  done
}

# e2e_probe ARGUMENT...: the pixel probe (tests/tools/png_probe.cpp).
e2e_probe() {
  [ -x "$PROBE" ] || e2e_fail "no pixel probe at $PROBE"
  "$PROBE" "$@"
}

# e2e_lit FILE X0 Y0 X1 Y1 [MIN [CHANNEL]]: pixels of a rectangle (thousandths of the
# picture, rows from the top) with a channel (only CHANNEL, 0 red 1 green 2 blue, when
# given) at MIN (default 64) or above.
e2e_lit() {
  local w h
  read -r w h < <(e2e_probe "$1")
  e2e_probe "$1" $(($2 * w / 1000)) $(($3 * h / 1000)) $(($4 * w / 1000)) $(($5 * h / 1000)) "${6:-64}" ${7:+"$7"} |
    awk '{print $1}'
}

# e2e_lit_px FILE X0 Y0 X1 Y1 [MIN]: the same in pixels.
e2e_lit_px() {
  e2e_probe "$@" | awk '{print $1}'
}

# e2e_black FILE X0 Y0 X1 Y1: pure black pixels of a rectangle, as for e2e_lit.
e2e_black() {
  local w h lit total
  read -r w h < <(e2e_probe "$1")
  read -r lit total < <(e2e_probe "$1" $(($2 * w / 1000)) $(($3 * h / 1000)) $(($4 * w / 1000)) $(($5 * h / 1000)) 1)
  echo $((total - lit))
}

# e2e_audio_peak FILE FROM TO: the largest magnitude of the 16-bit samples between two
# byte offsets of a raw capture.
e2e_audio_peak() {
  tail -c +$(($2 + 1)) "$1" | head -c $(($3 - $2)) |
    od -An -v -t d2 -w2 | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}'
}

# e2e_audible FILE: sets AUDIBLE to the frames of a raw capture with sound in them, by the
# checker (tests/tools/audio_raw_check.cpp, $CHECK), and prints its report; fails
# when the capture is not whole 16-bit stereo frames.
e2e_audible() {
  local report
  report=$("$CHECK" "$1") || e2e_fail "capture is not whole 16-bit stereo frames: $report"
  echo "capture: $report"
  AUDIBLE=$(echo "$report" | awk '{for (i = 1; i < NF; i++) if ($i == "audible") print $(i + 1)}')
}

# e2e_capture_grown FILE FROM SECONDS WHAT: waits until a raw capture holds SECONDS of
# sound (44100 frames of 4 bytes a second) past the byte offset FROM, written while WHAT
# ran. On a busy machine the device's thread writes slower than the clock: what a check
# needs is so much of the program's sound, not so much of the clock.
e2e_capture_grown() {
  e2e_until 300 e2e_capture_holds "$1" $(($2 + $3 * 176400)) ||
    e2e_fail "the capture did not grow by $3 seconds while $4 ran ($(stat -c %s "$1") bytes, from $2)"
}

# e2e_capture_holds FILE BYTES: the file has at least BYTES (looked at anew on every call).
e2e_capture_holds() { [ "$(stat -c %s "$1" 2>/dev/null || echo 0)" -ge "$2" ]; }

# e2e_expect_sound FILE FROM TO WHAT: the capture grew between two byte offsets taken while
# WHAT played, and that stretch is not silent (a sample beyond 100); sets PEAK.
e2e_expect_sound() {
  [ "$3" -gt "$2" ] || e2e_fail "no audio captured while $4 ran"
  PEAK=$(e2e_audio_peak "$1" "$2" "$3")
  [ "$PEAK" -gt 100 ] || e2e_fail "$4 was silent (peak $PEAK)"
}

# e2e_menu_shown FILE: the album menu is on screen: the title's strokes are lit and the
# band just above it is dark.
e2e_menu_shown() {
  local w h title above
  read -r w h < <(e2e_probe "$1")
  # The title's baseline is 250/768 of the height above the centre, its x-height about
  # 28/768 above that: rows 0.142..0.175 of the picture, centred.
  { read -r title _; read -r above _; } < <(e2e_probe "$1" \
    $((w * 420 / 1000)) $((h * 142 / 1000)) $((w * 580 / 1000)) $((h * 175 / 1000)) 64 \
    $((w * 300 / 1000)) $((h * 20 / 1000)) $((w * 700 / 1000)) $((h * 110 / 1000)) 64)
  [ "$title" -gt 200 ] && [ "$above" -eq 0 ]
}

# e2e_menu_entry FILE: the album menu entry (0 to 5) whose selection box is drawn, or -1.
e2e_menu_entry() {
  local w h i lit total
  read -r w h < <(e2e_probe "$1")
  # The middle of each box's left side: menu x -210, y 135 - 40 i to 165 - 40 i, in units
  # of 1/768 of the height from the centre, y up.
  i=0
  while read -r lit total; do
    [ "$lit" -gt $((total / 10)) ] && { echo "$i"; return 0; }
    i=$((i + 1))
  done < <(e2e_probe "$1" $(awk -v w="$w" -v h="$h" 'BEGIN {
    u = h / 768; x = int(w / 2 - 210 * u)
    for (i = 0; i < 6; i++) printf "%d %d %d %d 64 ", x - 2, h / 2 - (165 - 40 * i) * u, x + 3, h / 2 - (135 - 40 * i) * u }'))
  echo -1
}

# e2e_menu_select N: walks the album menu's selection to entry N with Up and Down, one key
# at a time, each sent once the screen shows where the last one put the box (so a frame
# drawn late never makes the walk overshoot); a key that moved nothing in 20 s is sent
# again.
e2e_menu_select() {
  local want=$1 entry key moves
  e2e_next_shot
  entry=$(e2e_menu_entry "$SHOT")
  [ "$entry" -ge 0 ] || e2e_fail "no menu selection box on screen"
  for ((moves = 0; entry != want; moves++)); do
    [ "$moves" -lt 12 ] || e2e_fail "the menu selection did not reach entry $want (at $entry)"
    if [ "$entry" -lt "$want" ]; then key=Down; else key=Up; fi
    xdotool key "$key"
    e2e_wait_shot 20 e2e_menu_left "$entry" || continue
    entry=$(e2e_menu_entry "$SHOT")
    [ "$entry" -ge 0 ] || e2e_fail "no menu selection box on screen"
  done
}

# e2e_menu_left ENTRY FILE: the menu is shown with its box on another entry than ENTRY.
e2e_menu_left() {
  local entry
  entry=$(e2e_menu_entry "$2")
  [ "$entry" -ge 0 ] && [ "$entry" -ne "$1" ]
}

# e2e_quit [SECONDS]: Escape (in the menu or title screen) ends the program with status 0
# and no sanitizer report.
e2e_quit() {
  xdotool key Escape
  e2e_wait_exit "${1:-60}"
  [ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
  e2e_no_sanitizer_report
}

# e2e_back_to_menu_and_quit: Escape leaves the game for the album menu (waited for by
# screenshot; SHOT is the menu), and Escape there ends the program as e2e_quit.
e2e_back_to_menu_and_quit() {
  xdotool key Escape
  e2e_wait_shot 60 e2e_menu_shown || e2e_fail "Escape did not return to the menu"
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "Escape in the game ended the program"
  e2e_quit
}

# e2e_title_shown FILE: a single-game build's title screen is on screen: the title's
# strokes (baseline 190/768 of the height above the centre) and the prompt's (220/768
# below) are lit, and the band above the title is dark.
e2e_title_shown() {
  [ "$(e2e_lit "$1" 300 214 700 253)" -gt 200 ] && [ "$(e2e_lit "$1" 380 762 620 787)" -gt 100 ] &&
    [ "$(e2e_lit "$1" 0 0 1000 150)" -eq 0 ]
}

# e2e_solo_game_shown FILE: the title screen has given way to a game's frame, mostly lit.
e2e_solo_game_shown() { ! e2e_title_shown "$1" && [ "$(e2e_lit "$1" 0 0 1000 1000)" -gt 100000 ]; }

# e2e_solo_round_trip PROGRAM: the round trip every single-game build makes, from another
# working directory: the title screen, a key starts the game (its frame replaces the
# title), Escape returns to the title screen and Escape there quits with status 0.
e2e_solo_round_trip() {
  local program=$1
  export SDL_AUDIODRIVER=dummy
  e2e_start "$BUILD/album/$program" quillorn
  [ "$(cd "$E2E_DIR" && pwd)" != "$(cd "$BUILD/album" && pwd)" ] || e2e_fail "not started elsewhere"
  e2e_wait_shot 60 e2e_title_shown ||
    e2e_fail "$program: no title screen (title $(e2e_lit "$SHOT" 300 214 700 253))"

  xdotool key space
  e2e_wait_shot 60 e2e_solo_game_shown ||
    e2e_fail "$program: a key did not start the game, or its frame is mostly dark (lit $(e2e_lit "$SHOT" 0 0 1000 1000))"

  xdotool key Escape
  e2e_wait_shot 60 e2e_title_shown || e2e_fail "$program: Escape did not return to the title screen"
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "$program: Escape in the game ended the program"

  e2e_quit
  rm -rf "$E2E_DIR"
  echo "$program: ok"
}
