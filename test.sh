#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest; then runs the whole
# test suite again in a build instrumented with AddressSanitizer and UndefinedBehaviorSanitizer,
# and gives each fuzz target a short run while those tests run. Any failure, sanitizer report
# or fuzz finding fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh
# Every core, no more: Ninja's default of cores + 2 jobs only adds memory pressure here.
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# The sanitizer build (-O1 -g1: quicker to build, still readable stack traces), then the clang
# build of the fuzz targets, go on at a low priority while the tests below run: they spend
# much of their time waiting on processes, windows and files, and get the processor first.
# Not the lowest: the build lists the tests by running them, within a time limit.
setsid nice -n 10 bash -c '
    set -e
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELPA_SANITIZE=ON \
        -DKELPA_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" -DKELPA_REAL_Z26_PREBUILT="$PWD/build/z26" >/dev/null
    cmake --build build-asan -j"$1"
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELPA_FUZZ=ON \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build build-fuzz -j"$1"
' instrumented-builds "$jobs" > build/instrumented-builds.log 2>&1 &
building=$!
trap 'kill -- -"$building" 2>/dev/null || true' EXIT
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== Sanitizers (ASan + UBSan), and fuzzing (libFuzzer, 30 s per target) beside them"
built=0
wait "$building" || built=$?
trap - EXIT
cat build/instrumented-builds.log
[ "$built" = 0 ]
# The fuzzers' fixed 30 s overlap the tests, many of which wait on processes and files.
fuzz/run.sh build-fuzz 30 > build-fuzz/fuzz.log 2>&1 &
fuzzing=$!
tests=0
ctest --test-dir build-asan --output-on-failure -j"$jobs" || tests=$?
fuzz=0
wait "$fuzzing" || fuzz=$?
cat build-fuzz/fuzz.log
[ "$tests" = 0 ] && [ "$fuzz" = 0 ]
