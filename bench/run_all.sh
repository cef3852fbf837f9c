#!/usr/bin/env bash
# Installs what is missing, builds, and runs every benchmark under one X server of its own (Xvfb 1280x720x24, the
# software GL the figures are quoted for) with SDL's dummy audio, one after another, and
# ends with a summary: each frame benchmark's median time and its ratio to the bare floor
# (with the floor without and with the 4-sample visual), each program's start-up and
# resident memory, and the load average before and after each benchmark.
#
#   bash bench/run_all.sh [BUILD_DIR [RESULTS_DIR]]
#
# BUILD_DIR defaults to build/, RESULTS_DIR to BUILD_DIR/bench-results/<date-time>; each
# benchmark's console output (NAME.txt) and JSON (NAME.json) go there, and the summary to
# summary.txt. BENCH_FILTER=REGEX runs only the benchmark programs whose name matches;
# BENCH_BUILD_JOBS sets the build's parallel jobs (default 4). Run it on an idle machine:
# the figures of a loaded one are noisy, which is why the load is printed beside them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
results=${2:-$build/bench-results/$(date +%Y%m%d-%H%M%S)}

if [ -z "${BENCH_UNDER_XVFB:-}" ]; then
  scripts/install-deps.sh
  cmake -S . -B "$build" -G Ninja >/dev/null
  cmake --build "$build" -j "${BENCH_BUILD_JOBS:-4}"
  [ -d "$build/bench" ] || { echo "run_all.sh: no benchmarks in $build (is Google Benchmark installed?)" >&2; exit 1; }
  mkdir -p "$results"
  # One server for all: the programs open full screen at its size, one at a time.
  BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash "$0" "$build" "$results"
fi

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
benches=()
for b in "$build"/bench/*_bench; do
  [ "$(basename "$b")" = startup_bench ] || benches+=("$b")
done
benches+=("$build/bench/startup_bench")  # last: it starts every program, 10 s a run

summary=$results/summary.txt
: >"$summary"
for b in "${benches[@]}"; do
  name=$(basename "$b")
  [[ $name =~ ${BENCH_FILTER:-.} ]] || continue
  [ -x "$b" ] || continue
  echo "== $name" | tee -a "$summary"
  echo "load before: $(uptime)" | tee -a "$summary"
  "$b" --benchmark_out="$results/$name.json" --benchmark_out_format=json 2>&1 | tee "$results/$name.txt" || true
  echo "load after:  $(uptime)" | tee -a "$summary"
  # The median rows: name, time, and the counters that say how it compares.
  { grep '_median' "$results/$name.txt" || true; } |
    awk '{ line = sprintf("  %-62s %9s %-3s", $1, $2, $3);
           for (i = 4; i <= NF; i++) if ($i ~ /^(ratio|floor_ms|floor_1x_ms|floor_4x_ms|rss_MB|startup_vs_bare|rss_vs_bare|startup_vs_quillorn)=/) line = line " " $i;
           print line }' | tee -a "$summary"
  { grep 'ERROR OCCURRED' "$results/$name.txt" || true; } | sed 's/^/  /' | tee -a "$summary"
done
echo "results in $results (summary: $summary)"
