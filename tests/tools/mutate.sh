#!/usr/bin/env bash
# Does a test catch this value? Changes one literal in one source file, rebuilds the given
# test binary (ninja rebuilds the objects that use the file and relinks), runs the filtered
# tests and says whether they failed, then puts the file back: always, on an error, Ctrl-C
# or a kill signal too; after a hard kill (SIGKILL, a lost machine) the next run restores
# it first. For maintainers, not for CI.
#
#   tests/tools/mutate.sh [-C REPO] [-B BUILD] [--no-baseline] [--keep-build]
#                         FILE LINE OLD NEW TARGET [GTEST_FILTER]
#   tests/tools/mutate.sh [-C REPO] [-B BUILD] [...] --batch LIST
#
# FILE is relative to the repository (the one holding the current directory, or -C REPO);
# OLD must occur on line LINE of it, and its first occurrence there becomes NEW (both taken
# literally, no patterns). TARGET is a test program's CMake target (album_tests,
# engine_tests, engine_audio_tests, skerry_tests, ...) in BUILD (default REPO/build, already
# configured); GTEST_FILTER (default '*') picks its tests.
# A LIST file has one mutation a line, fields separated by tabs:
#   FILE<TAB>LINE<TAB>OLD<TAB>NEW<TAB>TARGET[<TAB>GTEST_FILTER]
# blank lines and lines starting with # are skipped.
#
# Before the first change of a target and filter the filtered tests run unchanged and must
# pass (--no-baseline skips that). After the last change the target is rebuilt from the
# restored sources, so the build tree matches them again (--keep-build skips that).
# Without DISPLAY the tests run under xvfb-run, so GL tests work too.
#
# Each mutation prints one line:
#   CAUGHT   file:line 'old' -> 'new'   (a filtered test failed)
#   MISSED   file:line 'old' -> 'new'   (every filtered test passed: no test guards it)
#   NOBUILD  file:line 'old' -> 'new'   (the change does not compile: pick another)
# Exit status: 0 when every change was caught, 1 when one was missed or did not build,
# 2 for a usage error, a missing text or a baseline that fails.
set -uo pipefail

usage() {
  sed -n '2,/^set -uo/p' "$0" | sed '$d' | sed 's/^# \{0,1\}//' >&2
  exit 2
}

repo=""
build=""
baseline=1
rebuild_after=1
batch=""
while [ $# -gt 0 ]; do
  case $1 in
    -C) repo=$2; shift 2 ;;
    -B) build=$2; shift 2 ;;
    --no-baseline) baseline=0; shift ;;
    --keep-build) rebuild_after=0; shift ;;
    --batch) batch=$2; shift 2 ;;
    -h|--help) usage ;;
    --) shift; break ;;
    -*) echo "mutate: unknown option $1" >&2; usage ;;
    *) break ;;
  esac
done

repo=$(git -C "${repo:-.}" rev-parse --show-toplevel 2>/dev/null) || {
  echo "mutate: not inside a git worktree (use -C REPO)" >&2
  exit 2
}
build=${build:-$repo/build}
build=$(cd "$build" 2>/dev/null && pwd) || {
  echo "mutate: no build directory $build (configure it first)" >&2
  exit 2
}
[ -f "$build/build.ninja" ] || { echo "mutate: $build is not a Ninja build" >&2; exit 2; }

jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-4}
state=$build/.mutate
mkdir -p "$state"

# One mutation at a time in a build tree: two would rebuild over each other.
exec 9>"$state/lock"
if ! flock -n 9; then
  echo "mutate: another mutate.sh runs on $build; waiting" >&2
  flock 9
fi

# The file being changed, its saved copy, and a record of both that outlives a hard kill.
pending=$state/pending
current_file=""
current_copy=""

restore() {
  if [ -n "$current_file" ] && [ -f "$current_copy" ]; then
    # Written in place with a new modification time, so the next build recompiles it.
    cat "$current_copy" >"$current_file"
    touch "$current_file"
    rm -f "$current_copy" "$pending"
    current_file=""
    current_copy=""
  fi
}

# A run that was killed before it could restore: put its file back first.
if [ -f "$pending" ]; then
  IFS=$'\t' read -r old_file old_copy <"$pending"
  if [ -f "$old_copy" ]; then
    echo "mutate: restoring $old_file, left changed by a killed run" >&2
    current_file=$old_file
    current_copy=$old_copy
    restore
  fi
  rm -f "$pending"
fi

# Builds and test runs go in the background and are waited for, so a signal is handled at
# once: the child's process group is stopped and the file put back.
child=""
run_child() {
  setsid -w "$@" &
  child=$!
  wait "$child"
  local rc=$?
  child=""
  return $rc
}
stop_child() {
  if [ -n "$child" ]; then
    kill -TERM -- "-$child" 2>/dev/null
    wait "$child" 2>/dev/null
    child=""
  fi
}
# The traps may run while a build's output is redirected: they report on the script's own
# standard error, kept as fd 8.
exec 8>&2
trap 'stop_child; restore' EXIT
trap 'stop_child; restore; echo "mutate: interrupted, file restored" >&8; exit 130' INT
trap 'stop_child; restore; echo "mutate: stopped, file restored" >&8; exit 143' TERM HUP

log=$state/last.log

build_target() {
  run_child cmake --build "$build" -j "$jobs" --target "$1" >"$log" 2>&1
}

# The file a target builds: ninja's phony target names it.
target_binary() {
  local out
  out=$(ninja -C "$build" -t query "$1" 2>/dev/null | awk '/^  input: phony/ {getline; gsub(/^ +/, ""); print; exit}')
  [ -n "$out" ] || return 1
  case $out in /*) echo "$out" ;; *) echo "$build/$out" ;; esac
}

run_tests() {
  local binary=$1 filter=$2
  local cmd=(timeout 900 "$binary" "--gtest_filter=$filter" --gtest_brief=1)
  [ -n "${DISPLAY:-}" ] || cmd=(xvfb-run -a -s "-screen 0 1280x720x24 -noreset" "${cmd[@]}")
  run_child env SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-x11}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
    bash -c 'cd "$1" && shift && exec "$@"' run "$(dirname "$binary")" "${cmd[@]}" >"$log" 2>&1
}

# Tests that ran: a filter that matches none would pass every change.
tests_ran() {
  grep -Eq '^\[==========\] [1-9][0-9]* tests? from' "$log"
}

declare -A baseline_done=()
built_targets=()
status=0

mutate_one() {
  local file=$1 line=$2 old=$3 new=$4 target=$5 filter=${6:-*}
  local path label binary
  case $file in /*) path=$file ;; *) path=$repo/$file ;; esac
  label="${path#"$repo"/}:$line '$old' -> '$new'"
  if [ ! -f "$path" ]; then
    echo "mutate: no file $path" >&2
    return 2
  fi
  if ! sed -n "${line}p" "$path" | grep -qF -- "$old"; then
    echo "mutate: line $line of ${path#"$repo"/} does not hold '$old':" >&2
    sed -n "${line}p" "$path" >&2
    return 2
  fi
  if [ "$old" = "$new" ]; then
    echo "mutate: old and new text are the same" >&2
    return 2
  fi

  if ! build_target "$target"; then
    echo "mutate: $target does not build unchanged; see $log" >&2
    return 2
  fi
  binary=$(target_binary "$target") || { echo "mutate: no target $target in $build" >&2; return 2; }
  [[ " ${built_targets[*]} " == *" $target "* ]] || built_targets+=("$target")
  if [ "$baseline" = 1 ] && [ -z "${baseline_done[$target/$filter]:-}" ]; then
    if ! run_tests "$binary" "$filter"; then
      echo "mutate: $target '$filter' fails unchanged; see $log" >&2
      return 2
    fi
    if ! tests_ran; then
      echo "mutate: filter '$filter' runs no test of $target" >&2
      return 2
    fi
    baseline_done[$target/$filter]=1
  fi

  current_copy=$(mktemp "$state/copy.XXXXXX")
  current_file=$path
  cp -p "$path" "$current_copy"
  printf '%s\t%s\n' "$path" "$current_copy" >"$pending"
  OLD=$old NEW=$new LINE=$line awk '
    NR == ENVIRON["LINE"] {
      i = index($0, ENVIRON["OLD"])
      $0 = substr($0, 1, i - 1) ENVIRON["NEW"] substr($0, i + length(ENVIRON["OLD"]))
    }
    { print }' "$current_copy" >"$path"

  local result
  if ! build_target "$target"; then
    result=NOBUILD
  elif run_tests "$binary" "$filter"; then
    result=MISSED
  else
    result=CAUGHT
  fi
  restore
  echo "$result  $label"
  if [ "$result" = CAUGHT ]; then
    grep -E '^\[  FAILED  \]|Failure|Expected|Which is|Value of|^ +Actual' "$log" | head -8 | sed 's/^/    /'
    return 0
  fi
  return 1
}

if [ -n "$batch" ]; then
  [ $# -eq 0 ] || usage
  [ -f "$batch" ] || { echo "mutate: no list $batch" >&2; exit 2; }
  while IFS= read -r entry || [ -n "$entry" ]; do
    case $entry in ''|'#'*) continue ;; esac
    IFS=$'\t' read -r f l o n t flt <<<"$entry"
    if [ -z "${t:-}" ]; then
      echo "mutate: malformed line in $batch: $entry" >&2
      status=2
      continue
    fi
    mutate_one "$f" "$l" "$o" "$n" "$t" "${flt:-*}"
    rc=$?
    [ $rc -gt $status ] && status=$rc
  done <"$batch"
else
  [ $# -ge 5 ] && [ $# -le 6 ] || usage
  mutate_one "$@"
  status=$?
fi

if [ "$rebuild_after" = 1 ]; then
  for t in "${built_targets[@]}"; do
    build_target "$t" || echo "mutate: $t does not rebuild after restoring; see $log" >&2
  done
fi
exit $status
