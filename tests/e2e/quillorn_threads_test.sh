# quillorn on a real audio device while the main thread changes what the mixer thread
# reads: the title music, VantryBoiler started from the menu, played with the mouse and
# left, twice, then the menu left. The test command also runs this under
# ThreadSanitizer. Status 0, no sanitizer report, and sound in the capture.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"

AUDIO=$(mktemp)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$AUDIO SDL_DISKAUDIODELAY=46
e2e_start "$BUILD/album/quillorn" quillorn
in_game() { ! e2e_menu_shown "$1"; }
e2e_wait_shot 60 e2e_menu_shown || e2e_fail "no menu at the start"
for round in 1 2; do
  xdotool key Return
  e2e_wait_shot 60 in_game || e2e_fail "round $round: Return did not start VantryBoiler"
  for xy in "900 200" "300 400" "1100 650" "640 360"; do
    xdotool mousemove --window "$E2E_WIN" $xy
    sleep 0.3
  done
  xdotool key Escape
  e2e_wait_shot 60 e2e_menu_shown || e2e_fail "round $round: Escape did not return to the menu"
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "round $round: Escape in the game ended the program"
done
# Two seconds of sound in the capture, however long the device's thread takes to write them.
e2e_capture_grown "$AUDIO" 0 2 quillorn
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS"
e2e_no_sanitizer_report

peak=$(od -An -v -t d2 -w2 "$AUDIO" | awk '{v = $1 < 0 ? -$1 : $1; if (v > m) m = v} END {print m + 0}')
[ "$peak" -gt 100 ] || e2e_fail "silent (peak $peak)"
rm -rf "$E2E_DIR" "$AUDIO"
echo "quillorn threads: ok (audio peak $peak)"
