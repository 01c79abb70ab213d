#!/usr/bin/env bash
# Starts quellar on a private Xvfb with its address space limited, from too little to start at
# all to enough, on two CPUs and on ten (Qt's painting starts a thread of its own for each; a
# machine with fewer is made to say it has ten by a preloaded library): at each limit it must either show its window, painted, or end
# within a deadline with status 1 and the program's own message that memory is short (or, with
# too little to load it at all, the system's loader ends it with 127 and its own message); never
# wait for ever without a window, nor show one that is never painted (as when a thread Qt
# started for its painting could not start), nor crash. The field is grown to 50 x 100 by a
# pattern, so that its scroll bars show and painting it takes Qt's painting threads.
# Left out in a sanitizer build, which reserves far more address space than these limits.
#
# usage: tight_memory_test.sh QUELLAR XCLOSE TEN_CPUS [sanitized]
#   TEN_CPUS: the library that tells a program it has ten CPUs (ten_cpus.cpp)
# exit: 0 passed, 1 failed, 77 a needed tool is missing or the build is sanitized.
set -euo pipefail

LIMITS_MB="72 80 88 96 104 112 120 128 136 144 152 160 168 176"
DEADLINE=20 # for the window or the end, at each limit
SETTLE_DEADLINE=10 # for the window shown to be painted
CELL_X0=192 # the first cell's interior, in window pixels
CELL_Y0=4
CELL_PITCH=11
# What quellar says when memory is short: before Qt starts or the window is built, or when Qt
# could load no display platform and memory was limited.
SAID_SHORT='^quellar: (not enough memory to start|or there was too little memory) \(its address space is limited to [0-9]+ MB\)\.$'

if [[ $# -lt 3 ]]; then
    echo "usage: $0 QUELLAR XCLOSE TEN_CPUS [sanitized]" >&2
    exit 1
fi
ten_cpus=$3
[[ -z ${4:-} ]] || { echo "SKIPPED: a sanitizer build does not run in these limits"; exit 77; }

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_tools "$1" "$2" prlimit taskset
start_xvfb 1280x1024x24
shot=$tmp/shot.png
# A live cell at the top left and one at the far corner of a 50 x 100 field.
field=$tmp/corners.rle
printf 'x = 100, y = 50, rule = B3/S23\no49$99bo!\n' >"$field"

[[ -f $ten_cpus ]] || die "no such library: $ten_cpus"
(($(nproc) >= 2)) || echo "note: this machine has one CPU, which the run on two uses alone"

shown=0
for cpus in two ten; do
    # The environment quellar starts in, and where it runs.
    case $cpus in
        two) on=(taskset -c 0-1) ;;
        ten) on=(LD_PRELOAD="$ten_cpus" taskset -c 0-9) ;;
    esac
    for mb in $LIMITS_MB; do
        # prlimit sets the limit and then becomes quellar, in the same process.
        start_app "$app" "${on[@]}" prlimit --as=$((mb * 1024 * 1024)) -- "$field"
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
        what="$cpus CPUs, $mb MB"
        if [[ $outcome == window ]]; then
            window=$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)
            before=$failures
            expect_cells "$what: the window, painted" 000000:0,0 FFFFFF:"1,0 0,1 5,5"
            ((failures > before)) || shown=$((shown + 1))
            close_window "$xclose"
        elif [[ $outcome == "ended with status 1" ]] && grep -qE "$SAID_SHORT" <<<"$said"; then
            echo "ok: $what: $said"
        elif [[ $outcome == "ended with status 127" ]] &&
            grep -q 'error while loading shared libraries' "$tmp/app.log"; then
            # Too little for the system to load the program at all: its loader says so.
            echo "ok: $what: $(grep -m1 'error while loading' "$tmp/app.log")"
        else
            check_failed "$what: $outcome; it said: $(cat "$tmp/app.log")"
            kill -KILL "$app_pid" 2>/dev/null || true
            wait "$app_pid" 2>/dev/null || true
        fi
        app_pid=
        : >"$tmp/app.log"
    done
done
((shown > 0)) || check_failed "no limit tried let the window show"
screenshot_test_report "tight memory"
