#!/usr/bin/env bash
# Starts quellar on a private Xvfb with its address space limited, from too little to start at
# all to enough: at each limit it must either show its window or end within a deadline with
# status 1 and a message that says memory is short (or, with too little to load it at all, the
# system's loader ends it with 127 and its own message), never wait for ever without a window (as
# Qt did where a thread of its own could not start) nor crash.
# Left out in a sanitizer build, which reserves far more address space than these limits.
#
# usage: tight_memory_test.sh QUELLAR XCLOSE [sanitized]
# exit: 0 passed, 1 failed, 77 a needed tool is missing or the build is sanitized.
set -euo pipefail

LIMITS_MB="72 80 88 96 100 104 108 112 120 136 160"
DEADLINE=20 # for the window or the end, at each limit

if [[ $# -lt 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE [sanitized]" >&2
    exit 1
fi
app=$1
xclose=$2
[[ -z ${3:-} ]] || { echo "SKIPPED: a sanitizer build does not run in these limits"; exit 77; }

# shellcheck source=xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
require_tools Xvfb xdotool prlimit
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quellar-e2e.XXXXXX")
trap xsession_cleanup EXIT
start_xvfb 1280x1024x24

failures=0
shown=0
for mb in $LIMITS_MB; do
    rm -rf "$tmp/runtime" "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/state"
    # prlimit sets the limit and then becomes quellar, in the same process.
    start_app "$app" prlimit --as=$((mb * 1024 * 1024))
    deadline=$((SECONDS + DEADLINE))
    outcome=
    while [[ -z $outcome ]]; do
        if ! app_running; then
            reap_app
            outcome="ended with status $app_status"
        elif [[ -n $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null) ]]; then
            outcome=window
        elif ((SECONDS >= deadline)); then
            outcome="neither a window nor an end within $DEADLINE s"
        else
            sleep 0.2
        fi
    done
    said=$(grep '^quellar:' "$tmp/app.log" || true)
    if [[ $outcome == window ]]; then
        echo "ok: $mb MB: the window"
        shown=$((shown + 1))
        window=$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)
        close_window "$xclose"
    elif [[ $outcome == "ended with status 1" && $said == *memory* ]]; then
        echo "ok: $mb MB: $said"
    elif [[ $outcome == "ended with status 127" ]] &&
        grep -q 'error while loading shared libraries' "$tmp/app.log"; then
        # Too little for the system to load the program at all: its loader says so.
        echo "ok: $mb MB: $(grep -m1 'error while loading' "$tmp/app.log")"
    else
        echo "FAIL: $mb MB: $outcome; it said: ${said:-nothing}"
        failures=$((failures + 1))
        kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    app_pid=
    : >"$tmp/app.log"
done
[[ $shown -gt 0 ]] || { echo "FAIL: no limit tried let the window show"; failures=$((failures + 1)); }
if ((failures > 0)); then
    echo "e2e tight memory test: $failures check(s) failed"
    exit 1
fi
echo "e2e tight memory test passed"
