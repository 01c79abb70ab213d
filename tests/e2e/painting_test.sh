#!/usr/bin/env bash
# Paints on quellar's field in a real window on a private Xvfb, as a person would: clicks five
# cells into a glider, drags along a row, and picks another colour with the keyboard in the
# colour box; screenshots must show the cells in the live colour at the right pixels.
#
# usage: painting_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
# The last screenshot is left in the current directory (or at $E2E_SCREENSHOT).
set -euo pipefail

# --- Where things are, in window client pixels. ---
CELL_X0=192    # first cell's interior: the grid widget is at (190, 2), inside a 2 px sunken frame
CELL_Y0=4
CELL_PITCH=11  # a 10 px cell plus its 1 px line
COLOUR_BOX_X=111 # the middle of the colour box
COLOUR_BOX_Y=89
DEAD=FFFFFF
BLACK=000000
MAROON=800000  # the colour after black in the colour box's list

GLIDER="1,0 2,1 0,2 1,2 2,2"
LINE="1,5 2,5 3,5 4,5 5,5 6,5"
STILL_DEAD="0,0 2,0 0,1 1,1 3,2 0,5 7,5 1,4 1,6 9,9"

SETTLE_DEADLINE=10 # for each painting to arrive on screen

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi
shot=${E2E_SCREENSHOT:-$PWD/e2e-painting.png}

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_start "$1" "$2"

expect_cells "the field starts empty" "$DEAD:$GLIDER $LINE $STILL_DEAD"

# --- (a) Five clicks draw a glider. ---
for cell in $GLIDER; do
    xdotool mousemove --window "$window" "$(cell_x "$cell")" "$(cell_y "$cell")" click 1
done
expect_cells "five clicks drew a glider in black" "$BLACK:$GLIDER" "$DEAD:$LINE $STILL_DEAD"

# --- (b) A left drag along a row draws a line: each cell entered toggles once. ---
first=${LINE%% *}
xdotool mousemove --window "$window" "$(cell_x "$first")" "$(cell_y "$first")" mousedown 1
for cell in $LINE; do
    # Two positions inside each cell: the second must not toggle it back.
    xdotool mousemove --window "$window" $(($(cell_x "$cell") - 2)) "$(cell_y "$cell")"
    xdotool mousemove --window "$window" $(($(cell_x "$cell") + 2)) $(($(cell_y "$cell") + 1))
done
xdotool mouseup 1
expect_cells "a drag along row 5 drew a line" "$BLACK:$GLIDER $LINE" "$DEAD:$STILL_DEAD"

# --- (c) Another colour, picked with the keyboard in the colour box's list, recolours them. ---
xdotool mousemove --window "$window" "$COLOUR_BOX_X" "$COLOUR_BOX_Y" click 1
sleep 0.5 # the list opens
xdotool key Down Return
expect_cells "picking the next colour recoloured the live cells" "$MAROON:$GLIDER $LINE" \
    "$DEAD:$STILL_DEAD"
echo "screenshot: $shot"

screenshot_test_end painting
