# quillorn where it cannot open a window: no DISPLAY, a display with no server, an unknown
# or unusable video driver. Each ends at once with status 1 and one line on stderr naming
# the cause, writes nothing to the terminal (no console driver's escape codes), and never
# crashes. Without a sound device it still runs, silently.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROGRAM=$BUILD/album/quillorn

# A display number no server listens on.
free=90
while [ -e "/tmp/.X11-unix/X$free" ] || [ -e "/tmp/.X$free-lock" ]; do free=$((free + 1)); done

# environment (env arguments) | the line expected on stderr (an extended regex)
cases=(
  "-u DISPLAY -u SDL_VIDEODRIVER|^quillorn: no X display \(DISPLAY is not set\)$"
  "-u DISPLAY SDL_VIDEODRIVER=x11|^quillorn: no X display \(DISPLAY is not set\)$"
  "-u SDL_VIDEODRIVER DISPLAY=:$free|^quillorn: cannot open X display \":$free\"$"
  "SDL_VIDEODRIVER=x11 DISPLAY=:$free|^quillorn: cannot open X display \":$free\"$"
  "-u SDL_VIDEODRIVER DISPLAY=|^quillorn: no X display \(DISPLAY is not set\)$"
  "SDL_VIDEODRIVER=no-such-driver DISPLAY=:$free|^quillorn: video driver \"no-such-driver\" is not available$"
  "-u DISPLAY SDL_VIDEODRIVER=dummy|^quillorn: cannot open a [0-9]+x[0-9]+ OpenGL video mode: .+$"
)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for c in "${cases[@]}"; do
  settings=${c%%|*}
  expected=${c#*|}
  # shellcheck disable=SC2086
  (cd "$work" && exec env $settings SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    timeout 120 "$PROGRAM" </dev/null >"$work/out" 2>"$work/err")
  status=$?
  [ "$status" -eq 1 ] || e2e_fail "[$settings] exit status $status, not 1: $(head -c 300 "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || e2e_fail "[$settings] not one line on stderr: $(head -c 300 "$work/err")"
  grep -Eq -- "$expected" "$work/err" || e2e_fail "[$settings] said: $(cat "$work/err")"
  [ ! -s "$work/out" ] || e2e_fail "[$settings] wrote to stdout: $(head -c 100 "$work/out" | od -c | head -3)"
  if grep -q $'\e' "$work/err" "$work/out"; then e2e_fail "[$settings] escape codes on the terminal"; fi
done

# No sound device: the program opens its window and runs on in silence.
export SDL_AUDIODRIVER=no-such-driver
e2e_start "$PROGRAM" quillorn
e2e_wait_shot 60 e2e_menu_shown || e2e_fail "quillorn shows no menu without a sound device"
kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "quillorn ended without a sound device"
xdotool key Escape
e2e_wait_exit 60
[ "$E2E_STATUS" -eq 0 ] || e2e_fail "exit status $E2E_STATUS without a sound device"
e2e_no_sanitizer_report
rm -rf "$E2E_DIR"
echo "start-up failures: ok (${#cases[@]} cases)"
