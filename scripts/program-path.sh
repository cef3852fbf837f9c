# shellcheck shell=bash
# Where a build directory holds a program, by the name the README gives it: the album, its
# single-game builds and its test launcher in album/, each standalone game in a folder of
# its own under games/. Sourced by play.sh and by the test of the README's commands.
# program_path BUILD NAME prints the path; a name that cannot be a program fails.
program_path() {
  case $2 in
    quillorn | driftloom | vantryboiler | albumlaunch) echo "$1/album/$2" ;;
    "" | *[!a-z0-9]*) return 1 ;;
    *) echo "$1/games/$2/$2" ;;
  esac
}
