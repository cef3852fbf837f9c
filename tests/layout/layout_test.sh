# The tree keeps its rooms: only engine/platform/ talks to SDL, only engine/gfx/ (and the
# games' drawing) to GL, every include is written from the repository root, and game code
# uses the engine's public headers only.
set -u
cd "${1:?source directory}" || exit 1
status=0
fail() { echo "FAIL: $*" >&2; status=1; }

sources=$(git ls-files '*.cpp' '*.h' 2>/dev/null) ||
  sources=$(find engine shared album games tests tools bench \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null)

# SDL: the platform layer, and its own tests, which feed it system events.
for f in $(grep -l '#include <SDL' $sources); do
  case $f in engine/platform/* | tests/engine/platform/*) ;; *) fail "$f includes SDL" ;; esac
done

# GL: not in the engine's base, audio or platform.
for f in $(grep -l '#include <GL/' $sources); do
  case $f in engine/base/* | engine/audio/* | engine/platform/*) fail "$f includes GL" ;; esac
done

# Quoted includes name a file from the repository root (so none can hide a system header).
grep -H -o '#include "[^"]*"' $sources | while IFS= read -r line; do
  file=${line%%:*}
  path=${line#*#include \"}
  path=${path%\"}
  case $path in stb_image_fixed.h | stb_vorbis_fixed.h) continue ;; esac  # written into the build tree
  [ -f "$path" ] || { echo "FAIL: $file includes \"$path\", not a path from the repository root" >&2; exit 1; }
done || status=1

# Game code (album/, games/) uses the public headers: the folder headers, what they
# include, and the program interface with the pieces of a frame loop it names.
public="engine/base/profile.h engine/frame/main_loop.h"
public="$public $(grep -o '#include "engine/[^"]*"' engine/frame/main_loop.h | cut -d'"' -f2 | tr '\n' ' ')"
for umbrella in engine/base/base.h engine/frame/frame.h engine/gfx/gfx.h engine/audio/audio.h; do
  public="$public $umbrella $(grep -o '#include "engine/[^"]*"' "$umbrella" | cut -d'"' -f2 | tr '\n' ' ')"
done
for f in $(echo "$sources" | grep -E '^(album|games)/'); do
  for h in $(grep -o '#include "engine/[^"]*"' "$f" | cut -d'"' -f2); do
    case " $public " in *" $h "*) ;; *) fail "$f includes $h, which is local to the engine" ;; esac
  done
done

# Public headers, and the headers they include in turn, are not local to the engine.
queue="engine/base/base.h engine/frame/frame.h engine/gfx/gfx.h engine/audio/audio.h engine/base/profile.h engine/frame/main_loop.h"
seen=" "
while [ -n "$queue" ]; do
  set -- $queue
  h=$1
  shift
  queue="$*"
  case $seen in *" $h "*) continue ;; esac
  seen="$seen$h "
  for i in $(grep -o '#include "engine/[^"]*"' "$h" | cut -d'"' -f2); do
    head -1 "$i" | grep -q '^// Local' && fail "$h is public but includes $i, which is local"
    queue="$queue $i"
  done
done

[ $status -eq 0 ] && echo "layout: ok"
exit $status
