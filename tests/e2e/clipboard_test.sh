#!/usr/bin/env bash
# Pastes from clipboards that misbehave, in a real window on a private Xvfb:
# (a) an owner that never answers (xstuckowner): three quick presses of Ctrl+V ask it once, and
#     the window answers a click again within one of Qt's clipboard timeouts (5 s);
# (b) 50 MB of text on the clipboard (xclip), pasted by quellar under a 300 MB limit of its
#     address space: the paste is refused, and the program lives on and still takes clicks.
#     Left out in a sanitizer build, which reserves far more address space than that.
#
# usage: clipboard_test.sh QUELLAR XCLOSE XSTUCKOWNER [sanitized]
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
set -euo pipefail

CELL_X0=192 # first cell's interior: the grid widget is at (190, 2), inside a 2 px sunken frame
CELL_Y0=4
CELL_PITCH=11
SETTLE_DEADLINE=10
ANSWER_DEADLINE=9 # one 5 s timeout, with room for a slow machine; three would be 15 s
LIMIT_KB=300000

if [[ $# -lt 3 ]]; then
    echo "usage: $0 QUELLAR XCLOSE XSTUCKOWNER [sanitized]" >&2
    exit 1
fi
stuck=$3
sanitized=${4:-}
shot=${E2E_SCREENSHOT:-$PWD/e2e-clipboard.png}

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_tools "$1" "$2" xclip
[[ -x $stuck ]] || die "not an executable: $stuck"
start_xvfb 1280x1024x24

click_cell() { to_cell "$1" && xdotool click 1; }

# --- (a) An owner that never answers. ---
start_app "$app"
wait_for_window
"$stuck" >"$tmp/stuck.log" 2>&1 &
stuck_pid=$!
deadline=$((SECONDS + SETTLE_DEADLINE))
until grep -q '^owned' "$tmp/stuck.log"; do
    ((SECONDS < deadline)) || die "xstuckowner did not take the clipboard: $(cat "$tmp/stuck.log")"
    sleep 0.1
done
# A click focuses the field (and makes its top-left cell live).
click_cell 0,0
expect_cells "a click made the top-left cell live" 000000:0,0
start=$SECONDS
xdotool key ctrl+v
sleep 0.3
xdotool key ctrl+v
sleep 0.3
xdotool key ctrl+v
click_cell 2,2
SETTLE_DEADLINE=$ANSWER_DEADLINE
expect_cells "the window took a click within ${ANSWER_DEADLINE} s of three presses of Ctrl+V" \
    000000:2,2
echo "answered after $((SECONDS - start)) s"
asked=$(grep -c '^asked' "$tmp/stuck.log" || true)
if [[ $asked -ne 1 ]]; then
    check_failed "the clipboard's owner was asked $asked times, expected once:"
    sed 's/^/  /' "$tmp/stuck.log"
else
    echo "ok: the clipboard's owner was asked once: $(grep '^asked' "$tmp/stuck.log")"
fi
kill "$stuck_pid" 2>/dev/null || true
wait "$stuck_pid" 2>/dev/null || true
close_window "$xclose"
[[ $app_status -eq 0 ]] || check_failed "quellar ended with status $app_status, expected 0"

# --- (b) 50 MB on the clipboard, under a memory limit. ---
if [[ -n $sanitized ]]; then
    echo "skipped (b): a sanitizer build does not run in ${LIMIT_KB} KB of address space"
else
    head -c 50000000 /dev/zero | tr '\0' 'o' >"$tmp/big.txt"
    xclip -quiet -selection clipboard -i "$tmp/big.txt" >/dev/null 2>&1 &
    clip_pid=$!
    rm -rf "$tmp/runtime" "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/state"
    # prlimit sets the limit and then becomes quellar, in the same process.
    start_app "$app" prlimit --as=$((LIMIT_KB * 1024))
    wait_for_window
    click_cell 0,0
    expect_cells "under the limit, a click made the top-left cell live" 000000:0,0
    xdotool key ctrl+v
    sleep 2
    click_cell 1,1
    expect_cells "after the paste of 50 MB the field is as it was and takes a click" \
        000000:0,0 000000:1,1 FFFFFF:2,2
    app_running || check_failed "quellar ended after the paste of 50 MB"
    kill "$clip_pid" 2>/dev/null || true
    wait "$clip_pid" 2>/dev/null || true
    close_window "$xclose"
    [[ $app_status -eq 0 ]] || check_failed "quellar ended with status $app_status, expected 0"
fi
screenshot_test_report clipboard
