# The tree keeps its rooms: only engine/platform/ talks to SDL, only engine/gfx/ and engine/frame/ (and the
# games' drawing) to GL, every include is written from the repository root, and game code
# uses the engine's public headers only. One grep reads every include of the tree and one
# awk program checks them all, so the test costs a few processes, not one per file.
set -u
cd "${1:?source directory}" || exit 1

sources=$(git ls-files '*.cpp' '*.h' 2>/dev/null) ||
  sources=$(find engine shared album games tests tools bench \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null)

# Every include as FILE:#include <...> or FILE:#include "...".
# shellcheck disable=SC2086
grep -H -o -E '#include (<[^>]*|"[^"]*")' $sources | awk '
function fail(message) { print "FAIL: " message > "/dev/stderr"; status = 1 }
# The path of an include of the form #include "PATH", or "" for a system include.
function quoted(text) { return text ~ /^#include "/ ? substr(text, 11, length(text) - 11) : "" }
function is_file(path,   line, r) {
  r = (getline line < path)
  close(path)
  return r >= 0
}
function first_line(path,   line) {
  line = ""
  getline line < path
  close(path)
  return line
}
{
  colon = index($0, ":")
  file = substr($0, 1, colon - 1)
  text = substr($0, colon + 1)
  n++
  files[n] = file
  texts[n] = text
  path = quoted(text)
  if (path ~ /^engine\//) engine_includes[file] = engine_includes[file] " " path
}
END {
  # The public headers: the folder headers, what they include, and the program
  # interface with the pieces of a frame loop it names.
  split("engine/frame/main_loop.h engine/base/base.h engine/frame/frame.h engine/gfx/gfx.h engine/audio/audio.h", roots, " ")
  for (r in roots) {
    h = roots[r]
    pub[h] = 1
    m = split(engine_includes[h], inc, " ")
    for (i = 1; i <= m; i++) pub[inc[i]] = 1
  }
  pub["engine/frame/engine_profile.h"] = 1

  for (k = 1; k <= n; k++) {
    file = files[k]
    text = texts[k]
    # SDL: the platform layer, and its own tests, which feed it system events.
    if (text ~ /^#include <SDL/ && file !~ /^(engine\/platform|tests\/engine\/platform)\//)
      fail(file " includes SDL")
    # GL: not in the engine base, audio or platform.
    if (text ~ /^#include <GL\// && file ~ /^engine\/(base|audio|platform)\//)
      fail(file " includes GL")
    path = quoted(text)
    if (path == "") continue
    # Quoted includes name a file from the repository root (so none can hide a system
    # header); the stb fixes are written into the build tree.
    if (path != "stb_image_fixed.h" && path != "stb_vorbis_fixed.h" && !(path in exists)) {
      exists[path] = is_file(path)
    }
    if (path != "stb_image_fixed.h" && path != "stb_vorbis_fixed.h" && !exists[path])
      fail(file " includes \"" path "\", not a path from the repository root")
    # Game code (album/, games/) uses the public headers only.
    if (file ~ /^(album|games)\// && path ~ /^engine\// && !(path in pub))
      fail(file " includes " path ", which is local to the engine")
  }

  # Public headers, and the headers they include in turn, are not local to the engine.
  split("engine/base/base.h engine/frame/frame.h engine/gfx/gfx.h engine/audio/audio.h engine/frame/engine_profile.h engine/frame/main_loop.h", queue, " ")
  head = 1
  tail = 6
  while (head <= tail) {
    h = queue[head++]
    if (h in seen) continue
    seen[h] = 1
    m = split(engine_includes[h], inc, " ")
    for (i = 1; i <= m; i++) {
      if (first_line(inc[i]) ~ /^\/\/ Local/) fail(h " is public but includes " inc[i] ", which is local")
      queue[++tail] = inc[i]
    }
  }
  exit status
}'
status=$?
[ $status -eq 0 ] && echo "layout: ok"
exit $status
