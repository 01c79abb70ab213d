#!/usr/bin/env bash
# Builds Quellar twice and runs the whole test suite in each: in build/ with GCC, made by the
# README's install commands as written (a Release build, an install into a staging folder and the
# Debian package), and in build-asan/ with Clang, AddressSanitizer and UBSan. Warnings are errors
# in both, so each compiler's warnings are seen. Stops at the first failure; CTest's summary
# comes last.
#
# usage: scripts/test.sh [--release-only]    --release-only: the first build and its tests alone,
#                                            without the benchmarks
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

release_only=
case ${1:-} in
    "") ;;
    --release-only) release_only=1 ;;
    *)
        echo "usage: scripts/test.sh [--release-only]" >&2
        exit 2
        ;;
esac

jobs=$(nproc)

scripts/setup.sh ${release_only:+--no-sanitizer}

run_tests() {
    ctest --test-dir "$1" --output-on-failure --no-tests=error -j"$jobs"
}

echo "=== the README's install commands (build/, Release)"
# Our own build treats warnings as errors; the README's commands then keep that setting.
# With --release-only (another release's run) the benchmarks, which no test runs, are left out.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUELLAR_WERROR=ON -DQUELLAR_BUILD_TESTS=ON \
    -DQUELLAR_BUILD_BENCH="$([[ -n $release_only ]] && echo OFF || echo ON)" >/dev/null
rm -f build/quellar_*.deb
scripts/readme-install.sh build/readme-stage
echo "=== tests (build/)"
run_tests build

[[ -z $release_only ]] || exit 0

echo "=== sanitizer build (build-asan/)"
cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ -DQUELLAR_WERROR=ON -DQUELLAR_BUILD_TESTS=ON \
    -DQUELLAR_SANITIZE=ON -DQUELLAR_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug -DQUELLAR_BUILD_BENCH=OFF
cmake --build build-asan -j"$jobs"
echo "=== tests (build-asan/)"
# Leak checking stays on; the suppressions cover only what system libraries keep at exit.
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/tests/e2e/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1
# Under a session bus of its own, as a desktop session has: without one, Qt 6.8 (Debian 13) keeps
# the watcher of a call to the desktop portal that never gets an answer, and the leak checker
# reports it at every real-window test's end. A suppression would have to name Qt's frames, which
# only the slow unwinder finds, and that slows the program enough to change what the tests see.
dbus-run-session -- ctest --test-dir build-asan --output-on-failure --no-tests=error -j"$jobs"
