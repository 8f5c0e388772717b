#!/usr/bin/env bash
# Checks formatting first (fast, before any build), then builds everything with
# the sanitizers on and runs every test: the unit and end-to-end tests
# (AddressSanitizer + UBSan), the network library's tests again under
# ThreadSanitizer, and each fuzz target for a short fixed budget.
set -euo pipefail
cd "$(dirname "$0")/.."

JOBS=${JOBS:-$(nproc)}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}

bash scripts/install-deps.sh

# ctest's lines for passing tests run to megabytes, enough to push a failure
# out of a capped log. The whole output goes to the build folder; what is
# printed is the failures, each with the start and end of its own output, and
# the summary.
ctest_quietly() {
  local log=$1
  shift
  ctest "$@" --output-on-failure --test-output-size-failed 65536 --test-output-truncation middle 2>&1 |
    tee -a "$log" |
    grep -vE '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$'
}

# The end-to-end tests play the client in real time beside a thousand others,
# so a loaded machine can starve one of them. Failed tests run once more, one
# at a time (ten at most): one that fails again fails the run, and one that passes is named
# in the log, so a flaky test is seen rather than hidden.
run_ctest() {
  local preset=$1 log=$2
  : >"$log"
  if ctest_quietly "$log" --preset "$preset" -j "$JOBS"; then
    return 0
  fi
  local failed="build/$preset/Testing/Temporary/LastTestsFailed.log"
  # Many failures are no starved test: they are reported as they are.
  [ -s "$failed" ] && [ "$(wc -l <"$failed")" -le 10 ] || return 1
  local first
  first=$(cut -d: -f2- "$failed" | paste -sd' ' -)
  echo "== $preset: failed with the others running, run again alone: $first"
  if ctest_quietly "$log" --preset "$preset" --rerun-failed -j 1; then
    echo "== $preset: passed when run alone (flaky under load): $first"
    return 0
  fi
  return 1
}

echo "== format"
bash scripts/check-format.sh

echo "== dev: configure, build, test"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$JOBS"
run_ctest dev build/dev/ctest.log

if [ -f net/CMakeLists.txt ] && ls net/tests/*.cpp >/dev/null 2>&1; then
  echo "== tsan: network library tests"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$JOBS" --target vnet_tests
  run_ctest tsan build/tsan/ctest.log
fi

if ls fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  echo "== fuzz: ${FUZZ_SECONDS}s per target"
  cmake --preset fuzz >/dev/null
  targets=()
  for src in fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
  cmake --build --preset fuzz -j "$JOBS" --target "${targets[@]}"
  for src in fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    corpus="fuzz/corpus/${name#fuzz_}"
    work="build/fuzz/corpus-work/${name#fuzz_}"
    mkdir -p "$work"
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
    echo "-- $name"
    "build/fuzz/fuzz/$name" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 "$work" 2>&1 | tail -n 12
  done
fi
