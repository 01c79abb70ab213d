#!/usr/bin/env bash
# Builds Quellar twice, normally with GCC in build/ and with Clang, AddressSanitizer and UBSan in
# build-asan/, and runs the whole test suite in each. Warnings are errors in both, so each
# compiler's warnings are seen. Stops at the first failure; CTest's summary comes last.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=$(nproc)

scripts/setup.sh

run_tests() {
    ctest --test-dir "$1" --output-on-failure --no-tests=error -j"$jobs"
}

echo "=== normal build (build/)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
echo "=== tests (build/)"
run_tests build

echo "=== sanitizer build (build-asan/)"
cmake -S . -B build-asan -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQUELLAR_SANITIZE=ON -DQUELLAR_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug -DQUELLAR_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
echo "=== tests (build-asan/)"
# Leak checking stays on; the suppressions cover only what system libraries keep at exit.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
run_tests build-asan
