#!/usr/bin/env bash
# Runs each fuzz target for 10^7 inputs in an optimised sanitizer build (build-fuzz/), from the
# repository's corpus and what earlier runs found, and prints each target's executions and
# executions per second. A finding is left as build-fuzz/tests/fuzz/<target>-crash-... (or
# -leak-, -timeout-, -oom-) and the script fails.
#
# usage: scripts/fuzz.sh [TARGET...]     targets: the folders of tests/fuzz/corpus (all by default)
# env:   FUZZ_RUNS  inputs per target (10000000)
#        FUZZ_JOBS  processes sharing them (4)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

runs=${FUZZ_RUNS:-10000000}
jobs=${FUZZ_JOBS:-4}
if [[ $# -gt 0 ]]; then
    targets=("$@")
else
    targets=()
    for dir in tests/fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DQUELLAR_WERROR=ON -DQUELLAR_BUILD_TESTS=ON \
    -DQUELLAR_SANITIZE=ON -DQUELLAR_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQUELLAR_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1

dir=build-fuzz/tests/fuzz
# One of libFuzzer's final figures from a log, 0 when the process ended without them.
stat() { sed -n "s/^stat::$1: *//p" "$2" | tail -1 | grep . || echo 0; }
failed=0
for target in "${targets[@]}"; do
    logs=$dir/logs-$target
    rm -rf "$logs" && mkdir -p "$logs"
    mapfile -t args <"$dir/fuzz_$target.args"
    echo "=== fuzz_$target: $runs inputs in $jobs processes"
    start=$(date +%s)
    # Each process writes fuzz-N.log where it starts.
    (cd "$logs" && "../fuzz_$target" -jobs="$jobs" -workers="$jobs" -runs=$((runs / jobs)) \
        "${args[@]}" >/dev/null 2>&1) || true
    seconds=$(($(date +%s) - start))
    executed=0
    rate=0
    for log in "$logs"/fuzz-*.log; do
        executed=$((executed + $(stat number_of_executed_units "$log")))
        rate=$((rate + $(stat average_exec_per_sec "$log")))
        if grep -qE '^(==[0-9]+==ERROR|SUMMARY: |.*Test unit written)' "$log"; then
            echo "FAIL: $log"
            grep -E 'ERROR|SUMMARY|Test unit written' "$log" | head -5
            failed=1
        fi
    done
    echo "fuzz_$target: $executed executions in ${seconds} s; $rate per second over $jobs" \
        "processes, $((rate / jobs)) per second each"
done
exit $failed
