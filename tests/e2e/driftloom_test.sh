# driftloom from another working directory: title screen, a key into the game, Escape back to
# the title screen, Escape out with status 0.
set -u
BUILD=$1
. "$(dirname "$0")/lib.sh"
e2e_solo_round_trip driftloom
