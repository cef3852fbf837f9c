# The engine's layers depend only downward at link time too: no object of a layer names a
# symbol that only a layer above it or beside it defines (platform, base, gfx and audio
# side by side, frame on top, the programs - album, games and shared code - above it). An
# include check cannot see this: a header may declare what it never includes. Reads the
# engine library's objects and the programs' with nm, one awk pass over them.
set -u
build="${1:?build directory}"
objects="$build/CMakeFiles/engine.dir/engine"
[ -d "$objects" ] || { echo "FAIL: no engine objects under $objects" >&2; exit 1; }
programs=$(find "$build/album" "$build/games" "$build/shared" -path '*/CMakeFiles/*' -name '*.o' 2>/dev/null)
[ -n "$programs" ] || { echo "FAIL: no program objects under $build" >&2; exit 1; }

layers="platform base gfx audio frame"
for layer in $layers; do
    [ -n "$(ls "$objects/$layer"/*.o 2>/dev/null)" ] || { echo "FAIL: no objects of $layer" >&2; exit 1; }
done

# Lines "def LAYER SYMBOL" for what a layer defines (weak and inline definitions, which
# every user carries, are no dependency) and "use LAYER OBJECT SYMBOL" for what it names.
for layer in $layers; do
    nm -A --defined-only "$objects/$layer"/*.o | awk -v l="$layer" '$(NF-1) ~ /^[TDBRGS]$/ { print "def", l, $NF }'
    nm -A --undefined-only "$objects/$layer"/*.o | awk -v l="$layer" '{ o = $1; sub(/:[^:]*$/, "", o); sub(/.*\//, "", o); print "use", l, o, $NF }'
done | { cat; echo "$programs" | xargs nm -A --defined-only | awk '$(NF-1) ~ /^[TDBRGS]$/ { print "def programs", $NF }'; } | awk '
BEGIN { rank["platform"] = 0; rank["base"] = 1; rank["gfx"] = 2; rank["audio"] = 2; rank["frame"] = 3; rank["programs"] = 4; bad = 0 }
$1 == "def" { defined[$3] = defined[$3] " " $2; next }
{ uses[++n] = $0 }
END {
    for (i = 1; i <= n; ++i) {
        split(uses[i], u, " ")
        if (!(u[4] in defined)) continue
        k = split(defined[u[4]], where, " ")
        own = 0
        for (j = 1; j <= k; ++j) if (where[j] == u[2] || rank[where[j]] < rank[u[2]]) own = 1
        if (own) continue
        print "FAIL: " u[2] "/" u[3] " names " u[4] ", defined only in " defined[u[4]] > "/dev/stderr"
        bad = 1
    }
    exit bad
}' || exit 1
echo "link direction: ok"
