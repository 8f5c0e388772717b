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

echo "== format"
bash scripts/check-format.sh

echo "== dev: configure, build, test"
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$JOBS"
ctest --preset dev -j "$JOBS"

if [ -f net/CMakeLists.txt ] && ls net/tests/*.cpp >/dev/null 2>&1; then
  echo "== tsan: network library tests"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$JOBS" --target vnet_tests
  ctest --preset tsan -j "$JOBS"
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
