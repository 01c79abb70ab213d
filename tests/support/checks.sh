# shellcheck shell=bash
# Sourced by the shell tests: how they end. CTest counts 77 as skipped (SKIP_RETURN_CODE).

skip() {
    echo "SKIPPED: $*"
    exit 77
}
die() {
    echo "FAIL: $*"
    exit 1
}

# Skips the test when one of the tools is not on PATH.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh installs it)"
    done
}
