#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the plain build, an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and under ThreadSanitizer the audio
# tests and one end-to-end run of quillorn; then the fuzz targets where clang is installed.
# Needs no display or sound card: it starts its own X server and uses SDL's dummy audio
# driver.
#
# The plain tree is built first with every core; the other trees then build one after
# another in the background while the tests of the trees before them run (each tree's
# tests start once it is built), so the compiler fills the cores the tests leave idle.
# Build logs go to build-logs/. In each tree
# one ctest pass runs the end-to-end tests (each a software-GL program on an X server of
# its own) a few at a time (E2E_PARALLEL, default half the cores: a program and its GL
# driver keep about two busy) and the unit tests beside them with a job per core.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh
started=$SECONDS
jobs=$(nproc)
e2e_parallel=${E2E_PARALLEL:-$((jobs / 2 > 1 ? jobs / 2 : 1))}

scripts/build.sh build
echo "== plain tree built in $((SECONDS - started)) s"

# GCC's UBSan leaves float-to-int conversions out of range unchecked unless asked; the
# decoders of outside files do such conversions. Under ThreadSanitizer: the audio tests,
# which drive the mixer from a second thread, and quillorn with its device's thread; only
# what they need is built. The fuzz targets need clang.
mkdir -p build-logs
rm -f build-logs/*.done build-logs/*.failed
# build_tree TREE COMMAND...: builds a tree into build-logs/TREE.log and leaves
# build-logs/TREE.done or TREE.failed, for the tests to wait on.
build_tree() {
  local tree=$1
  shift
  if "$@" >"build-logs/$tree.log" 2>&1; then
    echo "== $tree built at $((SECONDS - started)) s"
    touch "build-logs/$tree.done"
  else
    touch "build-logs/$tree.failed"
  fi
}
# The instrumented trees take the plain tree's asset generator (built without
# instrumentation in any tree) rather than compiling it again.
assetgen=-DASSETGEN=$root/build/tools/assetgen
# Their end-to-end scripts read screenshots and sound with the plain tree's tools as well:
# the tools are not under test, and uninstrumented they read a screenshot three times as fast.
plain_tools=$root/build/tests/tools
background_builds() {
  build_tree build-asan scripts/build.sh build-asan -DSANITIZE=address,undefined,float-cast-overflow "$assetgen"
  build_tree build-tsan bash -c 'cmake -S . -B build-tsan -G Ninja -DSANITIZE=thread "$2" >/dev/null &&
    cmake --build build-tsan -j "$1" --target engine_audio_tests quillorn png_probe' - "$jobs" "$assetgen"
  if command -v clang++ >/dev/null; then
    build_tree build-fuzz bash -c 'CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DFUZZ=ON >/dev/null &&
      cmake --build build-fuzz -j "$1" --target $(scripts/fuzz.sh --targets)' - "$jobs"
  fi
}
# At the normal priority: on a machine busy with other work, a lowered one would leave
# these builds only the crumbs, and the tests waiting for them.
background_builds &
builder=$!
# The background builds and test stages end with the script. Under errexit a failing
# command in the trap would become the script's status: they have usually ended by then,
# and kill then fails.
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
# built TREE: waits for the background build of TREE; fails (and shows its log) when the
# build did.
built() {
  while [ ! -e "build-logs/$1.done" ] && [ ! -e "build-logs/$1.failed" ]; do
    kill -0 "$builder" 2>/dev/null || break
    sleep 2
  done
  [ -e "build-logs/$1.done" ] && return 0
  echo "FAIL: building $1 failed:" >&2
  tail -40 "build-logs/$1.log" >&2
  status=1
  return 1
}

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/tests/sanitizers/tsan.supp"
# XVFB_SERVER_NUM pins the display number, so several test runs on one machine never race
# for the same free number.
if [ -n "${XVFB_SERVER_NUM:-}" ]; then
  xserver=(xvfb-run -n "$XVFB_SERVER_NUM" -s "-screen 0 1280x720x24 -noreset")
else
  xserver=(xvfb-run -a -s "-screen 0 1280x720x24 -noreset")
fi

status=0
# The end-to-end tests (each a software-GL program on an X server of its own) run at most
# e2e_parallel at once: ctest hands out these slots to them (their RESOURCE_GROUPS).
resources=$root/build-logs/e2e_resources.json
printf '{"version": {"major": 1, "minor": 0}, "local": [{"e2e": [{"id": "x", "slots": %d}]}]}\n' \
  "$e2e_parallel" >"$resources"
# run DIR WHAT CTEST_ARGUMENT...: one ctest pass in a tree, timed. The end-to-end tests start
# first (their COST) and take two of ctest's job slots each; the unit tests take a job per
# core beside them.
run() {
  local dir=$1 what=$2 t0=$SECONDS
  shift 2
  echo "== $what tests in $dir"
  (cd "$dir" && "${xserver[@]}" ctest --output-on-failure --resource-spec-file "$resources" \
    -j"$((jobs + 2 * e2e_parallel))" "$@") || status=1
  echo "== $what tests in $dir: $((SECONDS - t0)) s"
}

# The ThreadSanitizer tests and the fuzz targets need no display (the end-to-end scripts
# start X servers of their own); each runs beside the AddressSanitizer tree's tests as soon
# as its tree is built, in the background, its output kept in build-logs/ and shown whole
# when it ends.
tsan_tests() {
  built build-tsan || exit 1
  xserver=()
  # The audio tests, which drive the mixer from a second thread, and quillorn with its
  # device's thread.
  E2E_TOOLS=$plain_tools run build-tsan "audio and quillorn" -R '^(engine_audio_tests\..*|e2e_quillorn_threads_test)$'
  exit $status
}
# The fuzz tree is built last, so its targets mostly run once the other tests have ended:
# a core each by default.
fuzz_targets() {
  built build-fuzz || exit 1
  FUZZ_PARALLEL=${FUZZ_PARALLEL:-$jobs} scripts/fuzz.sh build
}
beside=()
# beside NAME FUNCTION: runs FUNCTION in the background, its output to build-logs/NAME.out.
beside() {
  "$2" >"build-logs/$1.out" 2>&1 &
  beside+=("$1:$!")
}

run build all
beside tsan tsan_tests
if command -v clang++ >/dev/null; then
  beside fuzz fuzz_targets
fi
if built build-asan; then
  E2E_TOOLS=$plain_tools run build-asan all
fi
for stage in "${beside[@]}"; do
  wait "${stage#*:}" || status=1
  cat "build-logs/${stage%%:*}.out"
done
echo "== all done in $((SECONDS - started)) s: $([ $status -eq 0 ] && echo passed || echo FAILED)"
exit $status
