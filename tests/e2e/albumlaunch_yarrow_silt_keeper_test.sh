# The games no menu entry reaches, started by launch index: Yarrow (7) shows only the
# cleared screen and plays its chord tones; SiltKeeper (9) draws its crosshair and ants and
# plays its bass. Each: a screenshot, captured sound that is not silent, Escape to the
# menu, Escape out with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"

# play INDEX SECONDS CHECK: runs the game of a launch index for about SECONDS with the
# mouse moving, calls CHECK with its screenshot and the loudest sample while it ran, then
# leaves the game and the program.
play() {
  local index=$1 seconds=$2 check=$3 audio end i
  audio=$(mktemp)
  export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$audio SDL_DISKAUDIODELAY=46
  e2e_start "$BUILD/album/albumlaunch" quillorn "$index"
  sleep 1
  for ((i = 0; i < seconds; i++)); do
    xdotool mousemove --window "$E2E_WIN" $((300 + (i * 170) % 700)) $((200 + (i * 90) % 300))
    sleep 1
  done
  e2e_next_shot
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
play 9 3 silt_keeper
echo "albumlaunch 7 and 9: ok"
