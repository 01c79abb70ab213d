#!/usr/bin/env bash
# Draws a glider on quellar's field from the keyboard alone, in a real window on a private Xvfb:
# Tab to the field, the arrows to move the current cell, Space and Shift with an arrow to toggle.
# Then a click on «Очистить» empties the field and Ctrl+Z brings the glider back, and each
# Ctrl+Z after takes back one change: the step, then a toggle. A run is one change too: after it
# Ctrl+Z gives back the glider it started from at «Популяция: 0»; and Backspace takes the field
# a generation back. Screenshots must show each field at the right pixels.
#
# usage: undo_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
# The last screenshot is left in the current directory (or at $E2E_SCREENSHOT).
set -euo pipefail

# --- Where things are, in window client pixels. ---
CELL_X0=192 # first cell's interior: the grid widget is at (190, 2), inside a 2 px sunken frame
CELL_Y0=4
CELL_PITCH=11 # a 10 px cell plus its 1 px line
IDLE_X=90     # an empty part of the left panel, where the pointer rests: no control under it
IDLE_Y=300
CLEAR_X=45 # «Очистить»: 8, 503, 75 x 25
CLEAR_Y=515
NEXT_X=512 # «Следующий шаг»: 464, 503, 96 x 25
NEXT_Y=515
START_X=603 # «Старт»: 566, 503, 75 x 25
START_Y=515
STATUS_AREA=643x19+0+534 # the status bar, across the window's foot
DEAD=FFFFFF
BLACK=000000

# The glider two cells in from the top left, and cells around it that stay dead.
GLIDER="3,2 4,3 2,4 3,4 4,4"
AROUND="2,2 4,2 2,3 3,3 1,4 5,4 3,5 0,0 9,9"
# Its second generation, after one step.
STEPPED="2,3 4,3 3,4 4,4 3,5"
STEPPED_DEAD="3,2 2,4 1,4 5,4 2,5 4,5 0,0 9,9"

SETTLE_DEADLINE=10 # for painting to follow input

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi
shot=${E2E_SCREENSHOT:-$PWD/e2e-undo.png}

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_start "$1" "$2"

# Without a window manager the keyboard goes to the window under the pointer.
xdotool mousemove --window "$window" "$IDLE_X" "$IDLE_Y"
expect_cells "the field starts empty" "$DEAD:$GLIDER $AROUND"
status_bar() { "$CONVERT" "$shot" -crop "$STATUS_AREA" +repage -alpha off rgb:- | md5sum; }
at_zero=$(status_bar) # «Популяция: 0»

# --- (a) The glider from the keyboard. The focus starts in the rows edit; four Tabs pass the
# columns edit, the colour box and the speed bar to the field, whose current cell is 0,0. ---
xdotool key Tab Tab Tab Tab
xdotool key Right Right Right Down Down space # 3,2
xdotool key shift+Down                        # 3,3 is toggled ...
xdotool key space                             # ... and back
xdotool key Right space shift+Down            # 4,3 then 4,4
xdotool key shift+Left shift+Left             # 3,4 and 2,4
expect_cells "Space and Shift+arrows drew a glider" "$BLACK:$GLIDER" "$DEAD:$AROUND"

# --- (b) One step, so that the counter has something to come back to. ---
xdotool mousemove --window "$window" "$NEXT_X" "$NEXT_Y" click 1
expect_cells "«Следующий шаг» moved the glider on" "$BLACK:$STEPPED" "$DEAD:$STEPPED_DEAD"

# --- (c) «Очистить» empties the field; Ctrl+Z, with the button focused, brings it back. ---
xdotool mousemove --window "$window" "$CLEAR_X" "$CLEAR_Y" click 1
expect_cells "«Очистить» emptied the field" "$DEAD:$STEPPED $STEPPED_DEAD"
xdotool key ctrl+z
expect_cells "Ctrl+Z brought the stepped glider back" "$BLACK:$STEPPED" "$DEAD:$STEPPED_DEAD"

# --- (d) Ctrl+Z again takes back the step along with the last toggle: undo goes back edit by
# edit, and a step is none, so the field before the last Shift+Left comes back, at generation 0.
xdotool key ctrl+z
expect_cells "a second Ctrl+Z took back the step" "$BLACK:$GLIDER" "$DEAD:$AROUND"
xdotool key ctrl+z
expect_cells "a third took back the last toggle" "$BLACK:3,2 4,3 3,4 4,4" "$DEAD:2,4 $AROUND"
xdotool key ctrl+y
expect_cells "Ctrl+Y redid it" "$BLACK:$GLIDER" "$DEAD:$AROUND"

# A run is one change: after «Старт», some generations and «Стоп», Ctrl+Z gives back the glider
# the run started from, at «Популяция: 0».
xdotool mousemove --window "$window" "$START_X" "$START_Y" click 1
expect_cells "«Старт» ran the glider on" "$DEAD:3,2"
xdotool mousemove --window "$window" "$START_X" "$START_Y" click 1
xdotool mousemove --window "$window" "$IDLE_X" "$IDLE_Y"
xdotool key ctrl+z
expect_cells "Ctrl+Z after the run gave back the glider it started from" \
    "$BLACK:$GLIDER" "$DEAD:$AROUND"
[[ $(status_bar) == "$at_zero" ]] ||
    check_failed "after the run's Ctrl+Z the status line is not «Популяция: 0»"
# And Backspace goes back a generation at a time: one step on and one back.
xdotool mousemove --window "$window" "$NEXT_X" "$NEXT_Y" click 1
expect_cells "«Следующий шаг» moved it on once more" "$BLACK:$STEPPED" "$DEAD:$STEPPED_DEAD"
# A right click that does not move gives the field the keyboard and changes nothing.
xdotool mousemove --window "$window" "$(cell_x 9,9)" "$(cell_y 9,9)" click 3
xdotool key BackSpace
expect_cells "Backspace in the field took it a generation back" "$BLACK:$GLIDER" "$DEAD:$AROUND"
[[ $(status_bar) == "$at_zero" ]] ||
    check_failed "after Backspace the status line is not «Популяция: 0»"
echo "screenshot: $shot"

screenshot_test_end undo
