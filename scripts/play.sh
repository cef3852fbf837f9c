#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program: the album program, or the one
# named first (bash scripts/play.sh scorchpile); the other arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/program-path.sh
program=quillorn
if [ $# -gt 0 ] && [ -n "$1" ] && [ "${1#-}" = "$1" ]; then
  program=$1
  shift
fi
scripts/install-deps.sh
scripts/build.sh build
path=$(program_path build "$program") && [ -f "$path" ] && [ -x "$path" ] ||
  { echo "no program named $program" >&2; exit 2; }
exec "$path" "$@"
