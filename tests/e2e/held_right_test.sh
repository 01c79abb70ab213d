#!/usr/bin/env bash
# Holds the right button on quellar's field in a real window on a private Xvfb and meanwhile
# clicks «Очистить» with the left one: the click must clear the field, as a right button gives
# the field no grab of the pointer. Moves back over the field go on painting, and leaving the
# window from a cell and coming back to it does not toggle that cell again.
#
# usage: held_right_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
# The last screenshot is left in the current directory (or at $E2E_SCREENSHOT).
set -euo pipefail

# --- Where things are, in window client pixels (ui/Unit1.layout, a 643 x 553 client). ---
CELL_X0=192    # first cell's interior: the grid widget is at (190, 2), inside a 2 px sunken frame
CELL_Y0=4
CELL_PITCH=11  # a 10 px cell plus its 1 px line
CLEAR_X=45     # the middle of «Очистить», at (8, 503) and 75 x 25
CLEAR_Y=515
OUTSIDE_X=800  # right of the window
OUTSIDE_Y=100
DEAD=FFFFFF
BLACK=000000

GLIDER="1,0 2,1 0,2 1,2 2,2"
PRESSED=9,9   # where the right button goes down
PAINTED=4,4   # entered with the right button held after the clear
LEFT_FROM=6,6 # left for outside the window and come back to, the right button held

SETTLE_DEADLINE=10 # for each painting to arrive on screen

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi
shot=${E2E_SCREENSHOT:-$PWD/e2e-held-right.png}

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_start "$1" "$2"

for cell in $GLIDER; do
    to_cell "$cell"
    xdotool click 1
done
expect_cells "five clicks drew a glider" "$BLACK:$GLIDER" "$DEAD:$PRESSED $PAINTED"

# --- The right button held on the field, «Очистить» clicked with the left one. ---
to_cell "$PRESSED"
xdotool mousedown 3
xdotool mousemove --window "$window" "$CLEAR_X" "$CLEAR_Y" click 1
expect_cells "a left click on «Очистить» with the right button held cleared the field" \
    "$DEAD:$GLIDER $PRESSED $PAINTED"
to_cell "$PAINTED"
xdotool mouseup 3
to_cell "$PRESSED" # no button held: paints nothing
expect_cells "back on the field the held right button painted a cell" "$BLACK:$PAINTED" \
    "$DEAD:$GLIDER $PRESSED"

# --- Out of the window and back into the same cell, the right button held. ---
to_cell "$LEFT_FROM"
xdotool mousedown 3
xdotool mousemove --window "$window" $(($(cell_x "$LEFT_FROM") + 1)) "$(cell_y "$LEFT_FROM")"
xdotool mousemove --window "$window" "$OUTSIDE_X" "$OUTSIDE_Y"
to_cell "$LEFT_FROM"
xdotool mouseup 3
expect_cells "leaving the window and coming back did not toggle the cell again" \
    "$BLACK:$PAINTED $LEFT_FROM" "$DEAD:$GLIDER $PRESSED"
echo "screenshot: $shot"

screenshot_test_end held-right
