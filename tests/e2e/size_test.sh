#!/usr/bin/env bash
# Starts quellar in a real window on a private Xvfb and works the size edits and «Очистить» from
# outside, as a person would, checking each result on a screenshot: typing a size into each
# edit resizes the grid, a letter typed into an edit does not appear, and «Очистить» empties
# the field.
#
# usage: size_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
# The last screenshot is left in the current directory (or at $E2E_SCREENSHOT).
set -euo pipefail

# --- Where things are, in window client pixels. ---
CELL_X0=192 # first cell's interior: the grid widget is at (190, 2), inside a 2 px sunken frame
CELL_Y0=4
CELL_SIZE=10
CELL_PITCH=11
ROWS_EDIT_X=125 # WSizeEdit (rows) at (107, 22), 52 x 22; the text part, left of the arrows
ROWS_EDIT_Y=33
COLS_EDIT_X=125 # HSizeEdit (columns) at (107, 50)
COLS_EDIT_Y=61
COLS_EDIT_BOX="109,52,30,18" # x,y,w,h: the text inside HSizeEdit, arrows and frame left out
CLEAR_X=45                   # «Очистить» at (8, 503), 75 x 25
CLEAR_Y=515
DEAD_COLOUR=FFFFFF
LINE_COLOUR=C0C0C0
LIVE_COLOUR=000000

SETTLE_DEADLINE=10 # for painting to follow input

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi
shot=${E2E_SCREENSHOT:-$PWD/e2e-size.png}

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_start "$1" "$2" xwininfo

# --- Input. Without a window manager the keyboard goes to the window under the pointer. ---
click_at() { # x y, in the window
    xdotool mousemove --window "$window" "$1" "$2" click 1
}
# Selects everything in the edit at (x, y) and types text over it, key by key.
type_into() { # x y text
    click_at "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 30 "$3"
}
leave_edit() { xdotool key Tab; }

line_right_of() { echo $((CELL_X0 + CELL_SIZE + CELL_PITCH * $1)); }
line_below() { echo $((CELL_Y0 + CELL_SIZE + CELL_PITCH * $1)); }

# --- Screenshots. A check is "label x y colour"; it is retried until it holds or time is up,
# since painting follows input asynchronously. ---
take_shot() { "$IMPORT" -silent -window "$window" "png:$shot" 2>/dev/null; }
colours_at() { # x,y ... -> the hex colours at those points of a fresh screenshot
    local format="" point
    for point in "$@"; do format+="%[hex:p{$point}] "; done
    take_shot && "$CONVERT" "$shot" -alpha off -format "$format\n" info: 2>/dev/null
}
# Checks that every sample shows its colour; samples are "label x y colour". A failure is
# counted and the script goes on.
expect_screen() { # what samples...
    local what=$1 sample label x y colour points=() expected=() labels=() values i bad
    shift
    for sample in "$@"; do
        read -r label x y colour <<<"$sample"
        labels+=("$label") points+=("$x,$y") expected+=("$colour")
    done
    local deadline=$((SECONDS + SETTLE_DEADLINE))
    while :; do
        bad=""
        if read -r -a values < <(colours_at "${points[@]}") && ((${#values[@]} == ${#points[@]})); then
            for ((i = 0; i < ${#points[@]}; i++)); do
                [[ ${values[i]} == "${expected[i]}" ]] ||
                    bad+="  ${labels[i]} at (${points[i]}) is #${values[i]}, expected #${expected[i]}"$'\n'
            done
        else
            bad="  no screenshot could be read"$'\n'
        fi
        if [[ -z $bad ]]; then
            echo "ok: $what"
            return 0
        fi
        ((SECONDS < deadline)) || break
        sleep 0.3
    done
    check_failed "$what:"
    printf '%s' "$bad"
}
# The grid's last row and column are where they should be: lines after them, none beyond.
expect_grid() { # rows cols
    local rows=$1 cols=$2
    expect_screen "the grid shows $rows rows and $cols columns" \
        "line-below-last-row $(cell_x 0) $(line_below $((rows - 1))) $LINE_COLOUR" \
        "no-line-below-next-row $(cell_x 0) $(line_below "$rows") $DEAD_COLOUR" \
        "line-right-of-last-column $(line_right_of $((cols - 1))) $(cell_y 0) $LINE_COLOUR" \
        "no-line-right-of-next-column $(line_right_of "$cols") $(cell_y 0) $DEAD_COLOUR"
}
edit_text_image() { # -> a file holding the pixels of the text inside HSizeEdit
    local w h x y out=$tmp/edit-$RANDOM.txt
    IFS=, read -r x y w h <<<"$COLS_EDIT_BOX"
    take_shot && "$CONVERT" "$shot" -alpha off -crop "${w}x${h}+${x}+${y}" txt:- >"$out"
    echo "$out"
}

expect_grid 10 10

# --- (a) «По горизонтали:» sets the rows, «По вертикали:» the columns. ---
type_into "$ROWS_EDIT_X" "$ROWS_EDIT_Y" 20
expect_grid 20 10
leave_edit
type_into "$COLS_EDIT_X" "$COLS_EDIT_Y" 30
expect_grid 20 30
leave_edit
expect_grid 20 30

# --- (b) A letter typed into an edit does not appear: the edit looks as before. ---
sleep 0.5
before=$(edit_text_image)
click_at "$COLS_EDIT_X" "$COLS_EDIT_Y"
xdotool key End
xdotool type --delay 30 "ab"
leave_edit
sleep 0.5
after=$(edit_text_image)
if cmp -s "$before" "$after" && [[ -s $before ]]; then
    echo "ok: letters typed into the column edit do not appear"
else
    check_failed "the column edit looks different after letters were typed into it"
fi
expect_grid 20 30

# --- (c) «Очистить» empties the field. ---
live_cells=("2 1" "3 2" "1 3" "2 3" "3 3" "25 15")
samples=()
for cell in "${live_cells[@]}"; do
    read -r c r <<<"$cell"
    click_at "$(cell_x "$c")" "$(cell_y "$r")"
    samples+=("cell($c,$r) $(cell_x "$c") $(cell_y "$r") COLOUR")
done
expect_screen "clicked cells are live" "${samples[@]//COLOUR/$LIVE_COLOUR}"
click_at "$CLEAR_X" "$CLEAR_Y"
expect_screen "«Очистить» leaves every cell dead" "${samples[@]//COLOUR/$DEAD_COLOUR}"
echo "screenshot: $shot"

screenshot_test_end size
