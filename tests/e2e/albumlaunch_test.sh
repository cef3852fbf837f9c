# albumlaunch, the tool the hidden games' end-to-end tests start: a missing or malformed
# launch index (or a scene for a game that has none, or no such scene) is refused with
# status 2 before any window opens, and an index without a game ends the program with
# status 2 as the launcher does.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
PROG=$BUILD/album/albumlaunch
[ -x "$PROG" ] || e2e_fail "no $PROG"

for args in "" "x" "-1" "8 8" "3x" "0 4" "8 4 4" "8 x"; do
  # shellcheck disable=SC2086
  env -u DISPLAY "$PROG" $args >/dev/null 2>&1
  status=$?
  [ "$status" -eq 2 ] || e2e_fail "albumlaunch '$args' ended with $status, not 2"
done

e2e_own_display
dir=$(mktemp -d)
(cd "$dir" && ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" exec "$PROG" 6 >/dev/null 2>&1)
status=$?
rm -rf "$dir"
[ "$status" -eq 2 ] || e2e_fail "launch index 6 ended with $status, not 2"
echo "albumlaunch: ok"
