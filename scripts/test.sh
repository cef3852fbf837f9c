#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the plain build, an
# AddressSanitizer + UndefinedBehaviorSanitizer build, and under ThreadSanitizer the audio
# tests and one end-to-end run of quillorn. Needs no display or sound card: it starts its
# own X server and uses SDL's dummy audio driver.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
scripts/install-deps.sh

scripts/build.sh build
# GCC's UBSan leaves float-to-int conversions out of range unchecked unless asked; the
# decoders of outside files do such conversions.
scripts/build.sh build-asan -DSANITIZE=address,undefined,float-cast-overflow
# Under ThreadSanitizer: the audio tests, which drive the mixer from a second thread, and
# quillorn with its device's thread; only what they need is built.
cmake -S . -B build-tsan -G Ninja -DSANITIZE=thread >/dev/null
cmake --build build-tsan -j "$(nproc)" --target engine_tests quillorn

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
jobs=$(nproc)

status=0
run() {
  local dir=$1
  shift
  echo "== tests in $dir"
  (cd "$dir" && "${xserver[@]}" ctest --output-on-failure -j"$jobs" "$@") || status=1
}
run build
run build-asan
run build-tsan -R '^(Audio|Mixer|Voice|Samples|Scales|Sfx)'
# quillorn under ThreadSanitizer starts slowly; it runs alone, after the unit tests.
E2E_WINDOW_SECONDS=90 run build-tsan -R '^e2e_quillorn_threads_test$'
# The fuzz targets for a short, fixed time each, where clang is installed.
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh build || status=1
fi
exit $status
