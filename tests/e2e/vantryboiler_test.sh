# vantryboiler from another working directory: title screen, a key into the game, Escape back to
# the title screen, Escape out with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/solo_lib.sh"
PROBE=$BUILD/tests/tools/png_probe
[ -x "$PROBE" ] || e2e_fail "no pixel probe at $PROBE"
solo_round_trip vantryboiler
