# The engine's tests build and run on the engine alone: engine_tests and
# engine_audio_tests link no library of a program (the album, a standalone game, the code
# the programs share), so the engine can be tested without its programs. Two looks, as a
# library can come in two ways: the libraries each test program is given to link (written
# by CMake beside the tests), and the program code that ended up inside the executables
# (their defined symbols against those of every program library, from nm).
set -u
export LC_ALL=C
build="${1:?build directory}"
fail=0

# Given to link: the engine, GoogleTest, and the Ogg encoder the sample tests make their
# files with; nothing else.
for t in engine_tests engine_audio_tests; do
    list="$build/tests/${t}_links.txt"
    [ -f "$list" ] || { echo "FAIL: no link list $list" >&2; fail=1; continue; }
    while read -r lib; do
        case "$lib" in
            ""|engine|GTest::*|PkgConfig::VORBISENC) ;;
            *) echo "FAIL: $t links $lib" >&2; fail=1 ;;
        esac
    done < "$list"
done

# Inside the executables: no symbol that a program library defines.
libs=$(find "$build/album" "$build/games" "$build/shared" -name 'lib*.a' 2>/dev/null | sort)
[ -n "$libs" ] || { echo "FAIL: no program libraries under $build" >&2; exit 1; }
defs=$(mktemp)
trap 'rm -f "$defs"' EXIT
# Strong definitions only: inline functions and template instances (weak) are carried by
# every object that uses them, the engine's headers' among them.
# shellcheck disable=SC2086
nm -g --defined-only $libs 2>/dev/null | awk 'NF >= 3 && $(NF-1) ~ /^[TDBR]$/ { print $NF }' | sort -u > "$defs"
for t in engine_tests engine_audio_tests; do
    exe="$build/tests/$t"
    [ -x "$exe" ] || { echo "FAIL: no $exe" >&2; fail=1; continue; }
    found=$(nm -g --defined-only "$exe" | awk 'NF >= 3 && $(NF-1) ~ /^[TDBR]$/ { print $NF }' | sort -u | comm -12 - "$defs")
    if [ -n "$found" ]; then
        echo "FAIL: $t holds program code, e.g.:" >&2
        echo "$found" | head -5 | c++filt >&2
        fail=1
    fi
done
[ "$fail" = 0 ] && echo "engine tests link the engine alone: ok"
exit "$fail"
