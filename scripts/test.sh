#!/usr/bin/env bash
# Builds everything and runs every test headless.
#   scripts/test.sh             normal build in build/
#   scripts/test.sh --sanitize  AddressSanitizer + UBSan build in build-asan/
# The normal build runs every test once on its own under CTest (label
# "single") and every test binary shuffled, spread over a few processes by
# GoogleTest's sharding (label "shuffled"), so no test leans on another; the
# sanitizer build runs the shuffled processes, so every test runs there once.
# Then every benchmark runs once, briefly: one that errors or skips fails.
# Before the normal build, the include blocks are checked for their fixed
# order (scripts/check-includes.sh; every file when CI=true).
# A shuffled process that fails printed its seed ("Randomizing tests' orders
# with a seed of N"); run it again in the same order with
#   GTEST_TOTAL_SHARDS=<n> GTEST_SHARD_INDEX=<i> tests/<binary> --gtest_shuffle --gtest_random_seed=N
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=build
flags=()
labels=()
sanitize=false
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=true
  build=build-asan
  flags=(-DKRV_SANITIZE=ON -DKRV_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  labels=(-L shuffled)
fi
# Warnings fail the build in CI.
if [ "${CI:-}" = "true" ]; then
  flags+=(-DKRV_WERROR=ON)
fi
# ccache: a checkout built before, in this folder or another, builds again from the cache (paths
# inside the checkout are taken relative to it, the build folder is not hashed).
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
fi

# Include blocks in their fixed order (.clang-format), checked before anything is built.
if [ "$sanitize" = false ]; then
  scripts/check-includes.sh --self-test
  scripts/check-includes.sh
fi

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions="$PWD/scripts/lsan.supp"
cmake -S . -B "$build" -G Ninja "${launcher[@]}" "${flags[@]}"
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600 "${labels[@]}"

if [ "$sanitize" = false ] && [ -x "$build/bench/krv_bench" ]; then
  scripts/bench-check.sh "$build/bench/krv_bench"
fi
