#!/usr/bin/env bash
# Plays the game in a real window on a private Xvfb, driven from outside as a person would: a
# glider drawn with the mouse, four clicks of «Следующий шаг» that move it one cell down and to
# the right, then «Старт» with the speed at its fastest, the generation line climbing, and «Стоп»
# holding it still. Closing the window must end the program with status 0.
#
# usage: running_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
# The screenshots are left in the current directory for a person to look at.
set -euo pipefail

# --- Where things are, in window client pixels. ---
CELL_X0=192    # first cell's interior
CELL_Y0=4
CELL_PITCH=11  # a cell plus its 1 px line
GRID_COLS=10
GRID_ROWS=10
LIVE_COLOUR=000000
DEAD_COLOUR=FFFFFF
NEXT_X=512     # «Следующий шаг»: 464, 503, 96 x 25
NEXT_Y=515
START_X=603    # «Старт»: 566, 503, 75 x 25
START_Y=515
CLEAR_X=45     # «Очистить»: 8, 503, 75 x 25; never pointed at, so it shows a button at rest
FACE_DX=6      # a point on a button's face, left of its caption
TRACK_HANDLE_X=171 # the track bar's handle at its right end: the bar is at 8, 157, 171 x 45
TRACK_HANDLE_Y=175
STATUS_Y0=534  # the status bar: 0, 534, 643 x 19
STATUS_HEIGHT=19
STATUS_TEXT_WIDTH=200 # the generation line lies in the bar's left part

SETTLE_DEADLINE=10 # for painting to catch up with the input
RUN_SECONDS=1.5    # of running at 10 ms: well over a hundred generations

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_start "$1" "$2" xwininfo

shot() { "$IMPORT" -silent -window "$window" "png:$1" 2>/dev/null; }
# The colour at each "x,y" of a screenshot, as hex, in order.
colours_at() {
    local image=$1 format="" point
    shift
    for point in "$@"; do format+="%[hex:p{$point}] "; done
    "$CONVERT" "$image" -alpha off -format "$format\n" info:
}
click_at() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
}
cell_centre() { echo "$((CELL_X0 + 5 + CELL_PITCH * $1)),$((CELL_Y0 + 5 + CELL_PITCH * $2))"; }

# The field as the window shows it: one line per row, '#' live, '.' dead, '?' anything else.
field_in() {
    local image=$1 points=() c r colours i=0 line
    for ((r = 0; r < GRID_ROWS; r++)); do
        for ((c = 0; c < GRID_COLS; c++)); do points+=("$(cell_centre "$c" "$r")"); done
    done
    read -r -a colours < <(colours_at "$image" "${points[@]}")
    for ((r = 0; r < GRID_ROWS; r++)); do
        line=
        for ((c = 0; c < GRID_COLS; c++)); do
            case ${colours[i]:-} in
                "$LIVE_COLOUR") line+='#' ;;
                "$DEAD_COLOUR") line+='.' ;;
                *) line+='?' ;;
            esac
            i=$((i + 1))
        done
        echo "$line"
    done
}

indent() {
    local line
    while IFS= read -r line; do printf '    %s\n' "$line"; done
}

# Waits until the window shows the expected field; leaves the last screenshot at $2.
expect_field() {
    local expected=$1 image=$2 what=$3 deadline=$((SECONDS + SETTLE_DEADLINE)) seen=
    while :; do
        shot "$image" && seen=$(field_in "$image") && [[ $seen == "$expected" ]] && break
        if ((SECONDS >= deadline)); then
            check_failed "$what: the field shows"
            indent <<<"${seen:-(no screenshot)}"
            echo "  expected"
            indent <<<"$expected"
            return
        fi
        sleep 0.2
    done
    echo "ok: $what"
}

# The rightmost column of dark ink in the generation line: it moves right as the count gains
# digits.
status_ink_right() {
    "$CONVERT" "$1" -alpha off -crop "${STATUS_TEXT_WIDTH}x${STATUS_HEIGHT}+0+${STATUS_Y0}" +repage \
        -colorspace gray -threshold 50% -negate -trim -format '%[fx:page.x + w - 1]' info: 2>/dev/null
}

# --- (a) A button is shaded as hovered only while the pointer is over it. ---
# Qt learns where the pointer is from pointer events; a window moving under a pointer that
# stays put sends none, and a button it once was over must still come back to rest.
faces() { # «Старт»'s face, then that of «Очистить», which the pointer never visits
    colours_at "$1" "$((START_X - 37 + FACE_DX)),$START_Y" "$((CLEAR_X - 37 + FACE_DX)),$START_Y"
}
shot start.png || die "no screenshot of window $window"
read -r start_face rest_face < <(faces start.png)
if [[ $start_face != "$rest_face" ]]; then
    check_failed "«Старт» starts with face #$start_face, a button at rest has #$rest_face"
else
    echo "ok: «Старт» starts at rest (#$rest_face)"
fi
# Screenshots of «Старт»'s face until it is (or, with "!", is not) the face at rest, or until the
# deadline: a slow build takes a while to paint the change.
face_until() { # FILE [!]
    local deadline=$((SECONDS + SETTLE_DEADLINE)) face
    while :; do
        shot "$1" && read -r face _ < <(faces "$1")
        if [[ ${2:-} == "!" ]]; then [[ $face != "$rest_face" ]] && break; else [[ $face == "$rest_face" ]] && break; fi
        ((SECONDS < deadline)) || break
        sleep 0.2
    done
    echo "$face"
}
xdotool mousemove --window "$window" "$START_X" "$START_Y"
start_face=$(face_until hovered.png !)
read -r window_x window_y < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 } END { print x, y }')
xdotool windowmove "$window" "$((window_x + 200))" "$((window_y + 200))" # the pointer lands on the grid
moved_face=$(face_until moved.png)
xdotool windowmove "$window" "$window_x" "$window_y"
xdotool mousemove 0 0
sleep 0.3
if [[ $start_face == "$rest_face" ]]; then
    check_failed "«Старт» under the pointer is not shaded (#$start_face), so the next check means nothing"
elif [[ $moved_face != "$rest_face" ]]; then
    check_failed "«Старт» stays shaded (#$moved_face) after its window moved away from the pointer"
else
    echo "ok: «Старт» is shaded under the pointer (#$start_face) and at rest once its window moved away"
fi

# --- (b) A glider drawn with the mouse, and four steps carry it one cell down and right. ---
glider=("2,1" "3,2" "1,3" "2,3" "3,3") # col,row
for cell in "${glider[@]}"; do
    IFS=, read -r c r <<<"$cell"
    IFS=, read -r x y <<<"$(cell_centre "$c" "$r")"
    click_at "$x" "$y"
done
field_of() { # cells as "col,row" shifted by $1
    local shift=$1 r c line cell hit
    shift
    for ((r = 0; r < GRID_ROWS; r++)); do
        line=
        for ((c = 0; c < GRID_COLS; c++)); do
            hit=.
            for cell in "$@"; do
                [[ "$((${cell%,*} + shift)),$((${cell#*,} + shift))" == "$c,$r" ]] && hit='#'
            done
            line+=$hit
        done
        echo "$line"
    done
}
expect_field "$(field_of 0 "${glider[@]}")" glider-drawn.png "the glider drawn with five clicks"
for _ in 1 2 3 4; do click_at "$NEXT_X" "$NEXT_Y"; done
expect_field "$(field_of 1 "${glider[@]}")" glider-moved.png \
    "four clicks of «Следующий шаг» moved the glider one cell down and right"

# --- (c) «Старт» at the fastest speed: the line climbs; «Стоп» holds it. ---
click_at "$TRACK_HANDLE_X" "$TRACK_HANDLE_Y" # a click on the handle gives the bar the focus
xdotool key --window "$window" Home
sleep 0.3
shot before-run.png
ink_before=$(status_ink_right before-run.png)
click_at "$START_X" "$START_Y"
sleep "$RUN_SECONDS"
shot running-1.png
sleep 0.5
shot running-2.png
ink_running=$(status_ink_right running-1.png)
if [[ -z $ink_before || -z $ink_running ]]; then
    check_failed "no generation line found in the status bar"
elif ((ink_running < ink_before + 10)); then
    # From one digit to at least three: two more digits, each some 6 pixels wide.
    check_failed "the generation line did not climb: its ink ends at x=$ink_before before, x=$ink_running after ${RUN_SECONDS} s"
elif cmp -s <("$CONVERT" running-1.png -crop "643x${STATUS_HEIGHT}+0+${STATUS_Y0}" rgb:-) \
    <("$CONVERT" running-2.png -crop "643x${STATUS_HEIGHT}+0+${STATUS_Y0}" rgb:-); then
    check_failed "the generation line stood still while running"
else
    echo "ok: running, the generation line climbs (its ink ends at x=$ink_before, then x=$ink_running)"
fi

click_at "$START_X" "$START_Y"
sleep 0.3
shot stopped-1.png
sleep 0.5
shot stopped-2.png
if cmp -s <("$CONVERT" stopped-1.png -crop "643x${STATUS_HEIGHT}+0+${STATUS_Y0}" rgb:-) \
    <("$CONVERT" stopped-2.png -crop "643x${STATUS_HEIGHT}+0+${STATUS_Y0}" rgb:-); then
    echo "ok: «Стоп» holds the generation line"
else
    check_failed "the generation line still changes after «Стоп»"
fi

screenshot_test_end running
