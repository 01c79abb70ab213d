#!/usr/bin/env bash
# Opens «Библиотека образцов» with Ctrl+L in a real window on a private Xvfb, as a person would:
# the current cell moved by two clicks on a cell, the dialog's search typed into, Enter. The
# glider must show at the current cell and the dialog be gone; opened again, Escape must leave
# the field as it was; and a pattern of the user's own, written into their folder while the
# program runs, must be found by its name and placed.
#
# usage: library_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
# The last screenshot is left in the current directory (or at $E2E_SCREENSHOT), and the
# dialog's in e2e-library-dialog.png beside it.
set -euo pipefail

CELL_X0=192 # first cell's interior: the grid widget is at (190, 2), inside a 2 px sunken frame
CELL_Y0=4
CELL_PITCH=11
SETTLE_DEADLINE=10
DIALOG_DEADLINE=10
TITLE='Библиотека образцов'

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi
shot=${E2E_SCREENSHOT:-$PWD/e2e-library.png}
dialog_shot=$(dirname "$shot")/e2e-library-dialog.png

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_start "$1" "$2"

# Without a window manager the keyboard goes to the window under the pointer.
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# The library's dialog, once it shows; its id in dialog.
open_library() {
    local deadline=$((SECONDS + DIALOG_DEADLINE))
    to_cell 5,5
    xdotool key ctrl+l
    while :; do
        dialog=$(xdotool search --onlyvisible --name "^$TITLE\$" 2>/dev/null | head -n 1) || true
        [[ -n $dialog ]] && break
        ((SECONDS < deadline)) || { check_failed "Ctrl+L showed no window «$TITLE»"; return 1; }
        sleep 0.2
    done
    # Over its search box, which has the focus.
    xdotool mousemove --window "$dialog" 200 18
    sleep 0.3
}
dialog_gone() {
    local deadline=$((SECONDS + DIALOG_DEADLINE))
    while xdotool search --onlyvisible --name "^$TITLE\$" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || { check_failed "$1: the dialog is still there"; return; }
        sleep 0.2
    done
    echo "ok: $1: the dialog is gone"
}

# --- The current cell at column 2, row 1: a click there, and one more to clear it again. ---
click_at "$(cell_x 2)" "$(cell_y 1)"
sleep 1
click_at "$(cell_x 2)" "$(cell_y 1)"
expect_cells "the clicked cell is dead again" FFFFFF:2,1

# --- Ctrl+L, «glider», Enter: the glider with its top left at the current cell. ---
open_library
"$IMPORT" -silent -window "$dialog" "png:$dialog_shot" 2>/dev/null || true
echo "the dialog: $dialog_shot"
xdotool type --delay 30 glider
sleep 0.5
xdotool key Return
dialog_gone "Enter placed the pattern"
expect_cells "the glider is at the current cell" \
    000000:"3,1 4,2 2,3 3,3 4,3" FFFFFF:"2,1 4,1 2,2 3,2 5,3 2,4"

# --- Opened again, something typed and Escape: nothing changes. ---
open_library
xdotool type --delay 30 pulsar
xdotool key Down Escape
dialog_gone "Escape closed it"
expect_cells "Escape changed nothing" 000000:"3,1 4,2 2,3 3,3 4,3" FFFFFF:"2,1 6,6 8,8"

# --- A pattern of the user's own, found by its name in capitals. ---
mkdir -p "$tmp/data/quellar/patterns"
printf '#N Own bar\n#C ru: Своя палка\nx = 4, y = 1, rule = B3/S23\n4o!\n' \
    >"$tmp/data/quellar/patterns/bar.rle"
open_library
xdotool type --delay 30 'OWN BAR'
xdotool key Return
dialog_gone "Enter placed the user's own"
expect_cells "the user's pattern is at the current cell" 000000:"2,1 3,1 4,1 5,1"
echo "screenshot: $shot"

screenshot_test_end library
