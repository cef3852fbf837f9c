# The games no menu entry reaches, started by launch index: Yarrow (7) shows only the
# cleared screen and plays its chord tones; SiltKeeper (9) draws its crosshair and ants and
# plays its bass. Each: a screenshot, captured sound that is not silent, Escape to the
# menu, Escape out with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"

# play INDEX SECONDS CHECK [READY]: runs the game of a launch index until SECONDS of its
# sound are captured (a second or more of the clock each) with the mouse moving, calls
# CHECK with its screenshot (the first for which READY holds, when given) and the loudest
# sample while it ran, then leaves the game and the program.
play() {
  local index=$1 seconds=$2 check=$3 ready=${4:-} audio end i
  audio=$(mktemp)
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio SDL_DISKAUDIODELAY=46
  e2e_start "$BUILD/album/albumlaunch" quillorn "$index"
  e2e_until 60 test -s "$audio" || e2e_fail "launch index $index: no audio captured"
  # 44100 frames of 4 bytes a second.
  for ((i = 0; i < seconds || $(stat -c %s "$audio") < seconds * 176400; i++)); do
    [ "$i" -lt 300 ] || e2e_fail "launch index $index: the capture never reached $seconds seconds"
    xdotool mousemove --window "$E2E_WIN" $((300 + (i * 170) % 700)) $((200 + (i * 90) % 300))
    sleep 1
  done
  if [ -n "$ready" ]; then
    e2e_wait_shot 60 "$ready" || true
  else
    e2e_next_shot
  fi
  end=$(stat -c %s "$audio")
  [ "$end" -gt 0 ] || e2e_fail "launch index $index: no audio captured"
  "$check" "$SHOT" "$(e2e_audio_peak "$audio" 0 "$end")"

  e2e_back_to_menu_and_quit
  rm -rf "$E2E_DIR" "$audio"
}

yarrow() {
  [ "$(e2e_lit "$1" 0 0 1000 1000 1)" -eq 0 ] || e2e_fail "Yarrow drew something"
  [ "$2" -gt 100 ] || e2e_fail "Yarrow was silent (peak $2)"
  echo "Yarrow: dark screen, audio peak $2"
}

silt_drawn() { [ "$(e2e_lit "$1" 0 0 1000 1000 40)" -gt 1000 ]; }
silt_keeper() {
  local lit
  lit=$(e2e_lit "$1" 0 0 1000 1000 40)
  [ "$lit" -gt 1000 ] || e2e_fail "SiltKeeper drew nothing (lit $lit)"
  [ "$2" -gt 100 ] || e2e_fail "SiltKeeper was silent (peak $2)"
  echo "SiltKeeper: $lit pixels lit, audio peak $2"
}

# albumlaunch needs its launch index.
"$BUILD/album/albumlaunch" >/dev/null 2>&1
[ $? -eq 2 ] || e2e_fail "albumlaunch without a launch index should fail with status 2"

# Yarrow sounds a tone on about one beat in four: 8 seconds (32 beats) leave it silent
# with a chance of about 1 in 10000.
play 7 8 yarrow
play 9 3 silt_keeper silt_drawn
echo "albumlaunch 7 and 9: ok"
