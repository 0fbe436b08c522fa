#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests.
#   scripts/test.sh          every test: once as built (with the browser build's tests), once
#                            more under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer,
#                            and then the fuzz targets: every seed and regression input, and a
#                            short fuzzing run of each
#   scripts/test.sh quick    the plain tree only, and only its unit and headless end-to-end tests
# Either way the C++ sources must be as clang-format leaves them, and product code must build
# without a warning.
set -euo pipefail
cd "$(dirname "$0")/.."
tier="${1:-all}"
case "$tier" in
  all) scripts/setup.sh ;;
  quick) scripts/setup.sh play test ;;
  *) echo "test.sh: unknown tier '$tier' (usage: scripts/test.sh [quick])" >&2; exit 2 ;;
esac
jobs=$(nproc)
# One line per stage with the seconds since the start, so a CI log shows where the time went.
stage() { echo "riddle: ${SECONDS} s: $*" >&2; }
stage "set-up done"

# Only tracked files: a build tree or a scratch file is nobody's style question.
if ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
  echo "riddle: the files above are not formatted: run clang-format -i on them" >&2
  exit 1
fi

if [ "$tier" = quick ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDDLE_WERROR=ON >/dev/null
  cmake --build build -j"$jobs" --target riddle_quick_tests
  ctest --test-dir build --output-on-failure -j"$jobs" -L '^(unit|e2e)$'
  exit 0
fi

# The browser build comes first: the plain build's web tests run its programs.
web_build=""
if command -v emcc >/dev/null && command -v chromium >/dev/null && command -v chromedriver >/dev/null; then
  stage "browser build"
  RIDDLE_WERROR=ON scripts/web.sh --build-only
  web_build="$PWD/build-web"
elif [ -n "${CI:-}" ]; then
  # setup.sh installs them; in CI a missing one must fail the run, not quietly drop the stage.
  echo "riddle: emscripten, chromium or chromium-driver is missing after set-up" >&2
  exit 1
else
  echo "riddle: web stage skipped: emscripten, chromium or chromium-driver is not installed" >&2
fi

stage "plain build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDDLE_WERROR=ON -DRIDDLE_WEB_BUILD="$web_build" >/dev/null
cmake --build build -j"$jobs"
stage "plain tests"
ctest --test-dir build --output-on-failure -j"$jobs"

stage "sanitizer build"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DRIDDLE_SANITIZE=ON -DRIDDLE_WERROR=ON >/dev/null
cmake --build build-sanitize -j"$jobs"
stage "sanitizer tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

# The fuzz targets, built with clang: each seed and regression input once, then 30 s of
# fuzzing per target, as many at a time as there are processors.
stage "fuzz build"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIDDLE_FUZZ=ON \
  -DRIDDLE_JNI=OFF -DRIDDLE_BENCH=OFF -DRIDDLE_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target riddle_fuzz_targets
stage "fuzz inputs"
ctest --test-dir build-fuzz --output-on-failure -j"$jobs" -L fuzz
stage "fuzzing"
scripts/fuzz.sh 30
stage "done"
