#!/usr/bin/env bash
# Runs every libFuzzer target of tests/fuzz for a short, fixed time: fuzz.sh PLAIN_BUILD_DIR
# [SECONDS]. Needs clang (the targets are built in build-fuzz with ASan and UBSan); the
# assets of the plain build are the seeds. A target that finds a crash, a leak or a broken
# promise fails the run; its input is kept in build-fuzz/findings/ to become a seed of the
# bounded mutation tests.
set -euo pipefail
cd "$(dirname "$0")/.."
plain=$1
seconds=${2:-${FUZZ_SECONDS:-15}}
# Each target and the asset folders that seed it.
targets=(
  "fuzz_ac3d $plain/album/dat/models"
  "fuzz_image $plain/album/dat/img"
  "fuzz_ogg $plain/album/dat/samples"
  "fuzz_wav $plain/games/vexillon/dat/samples $plain/games/skerry/dat/samples"
  "fuzz_ferrite_level $plain/games/ferrite/dat/text"
  "fuzz_skerry_options"
  "fuzz_vexillon_counter"
  "fuzz_vexillon_corpus $plain/games/vexillon/dat/text"
)
names=()
for t in "${targets[@]}"; do names+=("${t%% *}"); done
# fuzz.sh --targets: only lists the targets' names (for a build ahead of the run).
if [ "$plain" = --targets ]; then
  echo "${names[@]}"
  exit 0
fi

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DFUZZ=ON >/dev/null
cmake --build build-fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "${names[@]}"

findings=build-fuzz/findings
mkdir -p "$findings"
# The targets run side by side, a process each, a few at a time (FUZZ_PARALLEL, default
# half the cores): the run takes about the time of one.
parallel=${FUZZ_PARALLEL:-$(($(nproc) / 2 > 1 ? $(nproc) / 2 : 1))}
results=$(mktemp -d)
fuzz_one() {
  local name=$1 corpus dir
  shift
  local seeds=()
  for dir in "$@"; do [ -d "$dir" ] && seeds+=("$dir"); done
  corpus=$(mktemp -d)
  # New inputs go to a scratch corpus; the seed folders are only read. Large seeds are
  # cut to what a run of this length can use.
  if build-fuzz/tests/fuzz/"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=0 -artifact_prefix="$findings/$name-" "$corpus" "${seeds[@]}" \
      >"$corpus.log" 2>&1; then
    echo "== $name for ${seconds}s: ok" >"$results/$name"
  else
    { echo "FAIL: $name found an input that breaks it:"
      grep -E 'ERROR|SUMMARY|Test unit written' "$corpus.log" || tail -20 "$corpus.log"; } >"$results/$name.fail"
  fi
  rm -rf "$corpus" "$corpus.log"
}
running=0
for t in "${targets[@]}"; do
  read -r -a parts <<<"$t"
  if [ "$running" -ge "$parallel" ]; then
    wait -n || true
    running=$((running - 1))
  fi
  fuzz_one "${parts[@]}" &
  running=$((running + 1))
done
wait
status=0
for name in "${names[@]}"; do
  if [ -f "$results/$name.fail" ]; then
    cat "$results/$name.fail" >&2
    status=1
  else
    cat "$results/$name" 2>/dev/null || { echo "FAIL: $name did not run" >&2; status=1; }
  fi
done
rm -rf "$results"
exit $status
