#!/usr/bin/env bash
# Zooms quellar's field in a real window on a private Xvfb, at device pixel ratios 1 and 1.5
# (QT_SCALE_FACTOR): cells clicked live at the layout's 10 px must still be the live ones after
# Ctrl+Minus twice (6 px a cell), a click at that size must toggle the cell drawn under the
# pointer, and Ctrl+0 must bring back the first size with all of them. The pitch at each size is
# read off the screenshot, from where the grid lines are along the first row and column, and
# must be even and the one expected; the cells are then looked for at that pitch.
#
# usage: zoom_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
set -euo pipefail

# factor  pitch at 10 px  pitch at 6 px  (a cell and its line, in device pixels)
CASES="1:11:7 1.5:17:11"
FIRST="1,1 3,2 5,4"  # clicked at 10 px; none in the first row or column, which are measured
LATER=8,6            # clicked at 6 px
DEAD="2,1 3,1 4,2 5,3 7,6 8,5" # beside them, so that a wrong pitch finds a cell live where none is
LINE=C0C0C0
SPAN=12 # cells along the first row and column whose lines are measured
SETTLE_DEADLINE=10

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_tools "$1" "$2"
base=$tmp

# The middle of a cell, in device pixels, at the pitch in force (lib.sh's take a 10 px cell).
cell_x() { echo $((CELL_X0 + CELL_PITCH * ${1%,*} + CELL_PITCH / 2)); }
cell_y() { echo $((CELL_Y0 + CELL_PITCH * ${1#*,} + CELL_PITCH / 2)); }
click_cell() { xdotool mousemove --window "$window" "$(cell_x "$1")" "$(cell_y "$1")" click 1; }

# Where the grid lines begin along a line of pixels from the first cell's interior, as offsets
# from it. $1 geometry of the line (WxH+X+Y).
line_starts() {
    "$IMPORT" -silent -window "$window" "png:$shot" 2>/dev/null || return 1
    "$CONVERT" "$shot" -crop "$1" +repage -alpha off -depth 8 txt:- 2>/dev/null |
        awk -F'[,:#]' -v line="$LINE" 'NR > 1 {
                i = $1 + $2; on = toupper(substr($0, index($0, "#") + 1, 6)) == line
                if (on && !was) printf "%d ", i
                was = on
            }'
}
# "pitch" if the lines along both the first row and the first column are that far apart, each
# from the next, the first of them within the first pitch; otherwise what was seen.
measured_pitch() {
    local len=$((SPAN * $1)) across down
    across=$(line_starts "${len}x1+$CELL_X0+$((CELL_Y0 + 1))") || return 1
    down=$(line_starts "1x${len}+$((CELL_X0 + 1))+$CELL_Y0") || return 1
    awk -v a="$across" -v d="$down" 'function pitch(s,   n, p, k, v) {
            n = split(s, v, " ")
            if (n < 3) return "none"
            p = v[2] - v[1]
            for (k = 2; k <= n; k++) if (v[k] - v[k - 1] != p) return "uneven (" s ")"
            return v[1] > 0 && v[1] < p ? p : "uneven (" s ")"
        }
        BEGIN { pa = pitch(a); pd = pitch(d); print pa == pd ? pa : "across " pa ", down " pd }'
}
# expect_pitch WHAT PITCH: takes screenshots until the grid shows that pitch, then uses it.
expect_pitch() {
    local what=$1 pitch=$2 deadline=$((SECONDS + SETTLE_DEADLINE)) seen=
    until seen=$(measured_pitch "$pitch") && [[ $seen == "$pitch" ]]; do
        if ((SECONDS >= deadline)); then
            check_failed "$what: the grid's pitch is ${seen:-unreadable}, expected $pitch"
            return
        fi
        sleep 0.3
    done
    CELL_PITCH=$pitch
    echo "ok: $what: the grid lines are $pitch px apart"
}

start_xvfb 1600x1400x24
for case in $CASES; do
    IFS=: read -r factor pitch small <<<"$case"
    tmp=$base/$factor
    mkdir "$tmp"
    shot=$tmp/window.png
    start_app "$app" QT_SCALE_FACTOR="$factor"
    wait_for_window
    CELL_X0=$(awk -v f="$factor" 'BEGIN { printf "%d", 192 * f }')
    CELL_Y0=$(awk -v f="$factor" 'BEGIN { printf "%d", 4 * f }')

    expect_pitch "at $factor, first" "$pitch"
    for cell in $FIRST; do
        click_cell "$cell"
        sleep 0.4 # apart, not to make double clicks
    done
    expect_cells "at $factor, three clicks made three cells live" \
        "000000:$FIRST" "FFFFFF:$DEAD"

    # The grid has the focus from the clicks; the view is at the top left, where it stays.
    xdotool key ctrl+minus
    sleep 0.3
    xdotool key ctrl+minus
    expect_pitch "at $factor, after Ctrl+Minus twice" "$small"
    expect_cells "at $factor, after Ctrl+Minus twice the same cells are live" \
        "000000:$FIRST" "FFFFFF:$DEAD $LATER"
    click_cell "$LATER"
    expect_cells "at $factor, a click at 6 px made the cell under the pointer live" \
        "000000:$FIRST $LATER" "FFFFFF:$DEAD"

    xdotool key ctrl+0
    expect_pitch "at $factor, after Ctrl+0" "$pitch"
    expect_cells "at $factor, after Ctrl+0 the four cells are live at the first size" \
        "000000:$FIRST $LATER" "FFFFFF:$DEAD"

    close_window "$xclose"
    ((app_status == 0)) || check_failed "at $factor: quellar ended with status $app_status"
done
tmp=$base
screenshot_test_report zoom
