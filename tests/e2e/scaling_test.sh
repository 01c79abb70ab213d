#!/usr/bin/env bash
# Starts quellar in a real window at device pixel ratios 1, 1.25, 1.5 and 2 (QT_SCALE_FACTOR)
# on a private Xvfb, and checks on screenshots that the window has its scaled size and that
# the field is sharp: every cell the same whole number of pixels, every grid line as well; and
# that a click lands on the cell drawn under the pointer.
#
# usage: scaling_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
set -euo pipefail

# factor  window      cell line  (device pixels)
CASES="1:643x553:10:1 1.25:804x691:13:1 1.5:965x830:15:2 2:1286x1106:20:2"
CELL_X0=192 # the first cell's interior in layout pixels: the grid's client area starts here
CELL_Y0=4
CELLS=9     # cells of the first row and column looked at, all shown whole at every scale
SETTLE_DEADLINE=10

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_tools "$1" "$2" xwininfo
base=$tmp

# The runs of one line of pixels, "colour:length" each, with the first and last dropped since
# they may be cut off. $1 image, $2 geometry of the line (WxH+X+Y).
runs() {
    "$CONVERT" "$1" -crop "$2" +repage -alpha off -depth 8 txt:- |
        awk -F'#' 'NR > 1 { c = substr($2, 1, 6); if (c == last) n++; else { if (n) print last ":" n; last = c; n = 1 } }
                   END { print last ":" n }' | sed '1d;$d'
}

# Checks that the runs alternate between cells and lines of the expected lengths.
check_runs() {
    local what=$1 cell=$2 line=$3 run colour length cells=0
    shift 3
    for run in "$@"; do
        colour=${run%:*} length=${run#*:}
        case $colour in
            FFFFFF) ((length == cell)) || { check_failed "$what: a cell of $length px, expected $cell"; return; }
                    cells=$((cells + 1)) ;;
            C0C0C0) ((length == line)) || { check_failed "$what: a line of $length px, expected $line"; return; } ;;
            *) check_failed "$what: a run of colour $colour ($length px)"; return ;;
        esac
    done
    ((cells >= CELLS - 2)) || { check_failed "$what: only $cells whole cells seen"; return; }
    echo "ok: $what: $cells cells of $cell px between lines of $line px"
}

start_xvfb 1600x1400x24
for case in $CASES; do
    IFS=: read -r factor size cell line <<<"$case"
    tmp=$base/$factor
    mkdir "$tmp"
    start_app "$app" QT_SCALE_FACTOR="$factor"
    wait_for_window
    deadline=$((SECONDS + SETTLE_DEADLINE))
    until [[ $(window_size) == "$size" ]] || ((SECONDS >= deadline)); do sleep 0.2; done
    [[ $(window_size) == "$size" ]] || check_failed "at $factor: window $(window_size), expected $size"
    sleep 0.5 # let the first paint land
    shot=$tmp/window.png
    "$IMPORT" -silent -window "$window" "png:$shot"
    pitch=$((cell + line))
    span=$((pitch * CELLS))
    # Through the middle of the first row of cells, and down the middle of the first column.
    x0=$(awk -v f="$factor" -v x="$CELL_X0" 'BEGIN { printf "%d", x * f }')
    y0=$(awk -v f="$factor" -v y="$CELL_Y0" 'BEGIN { printf "%d", y * f }')
    mapfile -t across < <(runs "$shot" "${span}x1+${x0}+$((y0 + cell / 2))")
    mapfile -t down < <(runs "$shot" "1x${span}+$((x0 + cell / 2))+${y0}")
    check_runs "at $factor, across" "$cell" "$line" "${across[@]}"
    check_runs "at $factor, down" "$cell" "$line" "${down[@]}"
    # A click in the middle of cell 3,2 makes that cell live, and only it.
    cx=$((x0 + 3 * pitch + cell / 2)) cy=$((y0 + 2 * pitch + cell / 2))
    xdotool mousemove --window "$window" "$cx" "$cy" click 1
    colours=
    deadline=$((SECONDS + SETTLE_DEADLINE))
    until [[ $colours == "000000 FFFFFF FFFFFF" ]] || ((SECONDS >= deadline)); do
        sleep 0.2
        "$IMPORT" -silent -window "$window" "png:$shot"
        colours=$("$CONVERT" "$shot" -alpha off -format \
            "%[hex:p{$cx,$cy}] %[hex:p{$((cx + pitch)),$cy}] %[hex:p{$cx,$((cy + pitch))}]" info:)
    done
    if [[ $colours == "000000 FFFFFF FFFFFF" ]]; then
        echo "ok: at $factor, a click made the cell under the pointer live"
    else
        check_failed "at $factor: after a click on cell 3,2 it and its neighbours show $colours"
    fi
    close_window "$xclose"
    ((app_status == 0)) || check_failed "at $factor: quellar ended with status $app_status"
done
tmp=$base
screenshot_test_report scaling
