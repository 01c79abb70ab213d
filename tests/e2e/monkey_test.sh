#!/usr/bin/env bash
# The monkey in a real window on a private Xvfb: a seeded random run of X input from xdotool
# over the whole window and around it (presses, drags and releases of all three buttons,
# double clicks, the wheel, arrow, paging, Tab and Backtab keys, typed text, copy and paste,
# window resizes, splitter drags, and pauses while it runs). quellar must live through all of
# it, and closing the window must then end it with status 0.
#
# usage: monkey_test.sh QUELLAR XCLOSE [EVENTS [SEED]]   (2000 events, seed 1 by default)
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE [EVENTS [SEED]]" >&2
    exit 1
fi
app=$1
xclose=$2
events=${3:-2000}
seed=${4:-1}
BATCH=40 # events per xdotool call
# xdotool's click and key wait 100 and 12 ms each; presses and releases of their own do not.

# shellcheck source=xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
require_tools Xvfb xdotool
[[ -x $xclose ]] || die "not an executable: $xclose"
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quellar-e2e.XXXXXX")
trap xsession_cleanup EXIT
start_xvfb 1280x1024x24
start_app "$app"
wait_for_window

# Points are given on the screen, so that they may lie left of or above the window, which a
# resize leaves where it is.
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X
top=$Y

RANDOM=$seed
# A point on the screen: mostly inside the laid-out window, some way outside it.
point() {
    local x y
    if ((RANDOM % 8 == 0)); then
        x=$((RANDOM % 900 - 120)) y=$((RANDOM % 800 - 120))
    elif ((RANDOM % 2 == 0)); then
        x=$((190 + RANDOM % 450)) y=$((4 + RANDOM % 490)) # the grid
    else
        x=$((RANDOM % 643)) y=$((RANDOM % 553))
    fi
    echo "$((left + x < 0 ? 0 : left + x)) $((top + y < 0 ? 0 : top + y))"
}
at() { echo "$((left + $1)) $((top + $2))"; }
# shellcheck disable=SC2054 # "12,5" is one text
texts=(1 5 12 50 100 101 0 - + -7 +42 007 abc Жизнь 1e3 12,5 2147483647 2147483648
    -2147483649 99999999999999999999999)
keys=(Left Right Up Down Prior Next Home End Tab ISO_Left_Tab space Return Escape BackSpace
    Delete F4 alt+Down ctrl+a ctrl+c ctrl+v ctrl+x ctrl+z)

# One event as xdotool commands; held buttons are let go by a later release or at the end.
event() {
    local roll=$((RANDOM % 100)) button=$((RANDOM % 3 + 1))
    if ((roll < 25)); then
        echo "mousemove $(point)"
    elif ((roll < 35)); then
        echo "mousemove $(point) mousedown $button"
    elif ((roll < 45)); then
        echo "mousemove $(point) mouseup $button"
    elif ((roll < 58)); then
        echo "mousemove $(point) mousedown $button mouseup $button"
    elif ((roll < 61)); then
        echo "mousemove $(point) mousedown $button mouseup $button mousedown $button" \
            "mouseup $button"
    elif ((roll < 65)); then
        local wheel=$((RANDOM % 2 + 4))
        echo "mousemove $(point) mousedown $wheel mouseup $wheel"
    elif ((roll < 80)); then
        echo "key --delay 1 ${keys[RANDOM % ${#keys[@]}]}"
    elif ((roll < 88)); then
        # Into one of the size edits, or wherever the focus is.
        if ((RANDOM % 2 == 0)); then
            echo "mousemove $(at 130 $((32 + RANDOM % 2 * 28))) mousedown 1 mouseup 1"
        fi
        echo "type --delay 1 -- ${texts[RANDOM % ${#texts[@]}]}"
    elif ((roll < 90)); then
        echo "windowsize $window $((200 + RANDOM % 1000)) $((150 + RANDOM % 800))"
    elif ((roll < 93)); then
        echo "mousemove $(at 186 250) mousedown 1" \
            "mousemove $(at $((60 + RANDOM % 500)) 250) mouseup 1" # the splitter
    elif ((roll < 96)); then
        echo "mousemove $(at 603 515) mousedown 1 mouseup 1" # «Старт» / «Стоп»
    else
        echo "sleep 0.0$((RANDOM % 10))"
    fi
}

start=$SECONDS
sent=0
while ((sent < events)); do
    commands=()
    for ((i = 0; i < BATCH && sent < events; i++, sent++)); do
        read -ra words <<<"$(event)"
        commands+=("${words[@]}")
    done
    if ! app_running; then
        reap_app
        die "quellar ended (status $app_status) after about $sent events, seed $seed"
    fi
    xdotool "${commands[@]}" 2>>"$tmp/xdotool.log" || true
done
# Every button up and every popup closed, then a moment for the program to catch up.
xdotool mouseup 1 mouseup 2 mouseup 3 key Escape key Escape 2>>"$tmp/xdotool.log" || true
sleep 1
app_running || {
    reap_app
    die "quellar ended (status $app_status) during the run, seed $seed"
}
echo "$sent events in $((SECONDS - start)) s, seed $seed"
close_window "$xclose"
[[ $app_status -eq 0 ]] || die "quellar exited with status $app_status after its window was closed"
echo "e2e monkey test passed"
