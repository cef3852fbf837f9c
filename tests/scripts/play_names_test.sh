# The README's commands start what it names: every `bash scripts/play.sh NAME` it gives is a
# program the build made, through the same mapping play.sh uses; every program the build
# makes has such a line; and no section starts a program another way.
set -u
SRC=${1:?source directory}
BUILD=${2:?build directory}
. "$SRC/scripts/program-path.sh"
README=$SRC/README.md
status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

named=$(grep -o 'scripts/play\.sh [a-z0-9]\+' "$README" | awk '{print $2}' | sort -u)
[ -n "$named" ] || fail "the README names no program for scripts/play.sh"
for name in $named; do
  path=$(program_path "$BUILD" "$name") || { fail "play.sh cannot map '$name'"; continue; }
  [ -f "$path" ] && [ -x "$path" ] || fail "'bash scripts/play.sh $name' would not find $path"
done

built=(quillorn driftloom vantryboiler albumlaunch)
for dir in "$BUILD"/games/*/; do
  name=$(basename "$dir")
  [ -f "$dir$name" ] && [ -x "$dir$name" ] && built+=("$name")
done
[ ${#built[@]} -gt 4 ] || fail "no standalone game in $BUILD/games"
for name in "${built[@]}"; do
  grep -qx "$name" <<<"$named" || fail "the README has no 'bash scripts/play.sh $name'"
done

# Commands are the indented lines: none runs a built program directly or builds by hand.
other=$(grep -nE '^    .*(build/(album|games)/[a-z]|scripts/build\.sh build &&|scripts/play-)' "$README")
[ -z "$other" ] || fail "a command that is not 'bash scripts/play.sh NAME': $other"
exit $status
