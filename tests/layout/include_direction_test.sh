# The engine's layers read bottom to top, every include pointing down: platform (the only
# SDL), base, gfx and audio side by side (neither includes the other), frame on top.
# Nothing in the engine includes program code (album/, games/, shared/), and the album
# and the standalone games include neither each other: what two programs share lives in
# shared/. One grep over the tree and one awk pass over its lines.
set -u
cd "${1:?source directory}" || exit 1

sources=$(git ls-files 'engine/*' 'album/*' 'games/*' 'shared/*' 2>/dev/null | grep -E '\.(cpp|h)$') ||
  sources=$(find engine album games shared \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null)
[ -n "$sources" ] || { echo "FAIL: no sources found" >&2; exit 1; }

# shellcheck disable=SC2086
grep -H -o '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' $sources | awk '
BEGIN {
    # Rank of each engine folder: an include may only name a lower rank.
    rank["platform"] = 0; rank["base"] = 1; rank["gfx"] = 2; rank["audio"] = 2; rank["frame"] = 3
    bad = 0
}
function top(path, parts) { split(path, parts, "/"); return parts[1] }
function folder(path, parts) { split(path, parts, "/"); return parts[2] }
{
    file = $0; sub(/:.*/, "", file)
    inc = $0; sub(/^[^"]*"/, "", inc); sub(/"$/, "", inc)
    from = top(file); to = top(inc)
    if (from == "engine") {
        if (to == "album" || to == "games" || to == "shared") {
            print "FAIL: " file " includes " inc ", program code" > "/dev/stderr"; bad = 1; next
        }
        if (to != "engine") next
        f = folder(file); t = folder(inc)
        if (!(f in rank)) { print "FAIL: " file " is in no known engine layer" > "/dev/stderr"; bad = 1; next }
        if (!(t in rank)) { print "FAIL: " file " includes " inc ", in no known engine layer" > "/dev/stderr"; bad = 1; next }
        if (f == t) next
        if (rank[t] >= rank[f]) {
            print "FAIL: " file " (" f ") includes " inc " (" t "), which is not below it" > "/dev/stderr"; bad = 1
        }
    } else if ((from == "games" && to == "album") || (from == "album" && to == "games")) {
        print "FAIL: " file " includes " inc ": album/ and games/ share code through shared/" > "/dev/stderr"; bad = 1
    } else if (from == "shared" && (to == "album" || to == "games")) {
        print "FAIL: " file " includes " inc ": shared code includes no program" > "/dev/stderr"; bad = 1
    }
}
END { exit bad }
' || exit 1
echo "include direction: ok"
