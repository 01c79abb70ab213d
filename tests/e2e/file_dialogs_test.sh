#!/usr/bin/env bash
# Saves quellar's field with Ctrl+S and opens it again with Ctrl+O, through Qt's own file
# dialogs in a real window on a private Xvfb, as a person would: cells clicked, a name without
# an extension typed into «Сохранить поле», Enter. The file must be NAME.rle, named NAME inside,
# with the field's cells; after «Очистить» empties the field, the file typed into «Открыть
# образец» must bring the same cells back, placed at the current cell. A save into a folder
# that is not there must create nothing, leave the file system as it was and the program
# running, and show a note. Names ending in .png and .svg must be saved as those pictures, with
# the field's cells where it has them. Ctrl+Shift+S right after an edit must save «Сохранить
# анимацию»'s NAME.gif: the field and its next 100 generations, 101 frames at the timer's
# 500 ms, looping, the first with the field's cells. After a run at the fastest speed, the
# same save shows its progress, and Escape there must cancel it and write nothing.
#
# usage: file_dialogs_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
# The last screenshot is left in the current directory (or at $E2E_SCREENSHOT).
set -euo pipefail

# --- Where things are, in window client pixels. ---
CELL_X0=192 # first cell's interior: the grid widget is at (190, 2), inside a 2 px sunken frame
CELL_Y0=4
CELL_PITCH=11 # a 10 px cell plus its 1 px line
IDLE_X=90     # an empty part of the left panel, where the pointer rests: no control under it
IDLE_Y=300
COLS_EDIT_X=125 # HSizeEdit (columns): the text part, left of the arrows
COLS_EDIT_Y=61
CLEAR_X=45 # «Очистить»: 8, 503, 75 x 25
CLEAR_Y=515
DEAD=FFFFFF
BLACK=000000
NOTE=FFFFDC             # the tooltip colour a note is drawn in
NOTE_AREA=110x16+214+28 # below cell 2,1, the current one when the note comes
NOTE_PIXELS=800         # of NOTE there when a note is shown: the area has 2200

# On a field of 10 rows and 12 columns, not square, so that neither can pass for the other: a
# glider, a cell of the last row, and last the top-left cell.
COLS=12
CELLS="3,2 4,3 2,4 3,4 4,4 9,9 0,0"
DEAD_CELLS="2,2 4,2 2,3 3,3 1,4 5,4 3,5 9,0 11,0 0,9 8,9 9,8 11,9"
# The file those cells must be saved as: the whole field, dead ends of rows left out.
# shellcheck disable=SC2016 # the $ are the RLE's own ends of rows
SAVED='#N glider
x = 12, y = 10, rule = B3/S23
o2$3bo$4bo$2b3o5$9bo!'

# Opened with cell 2,1 the current one: the same cells two columns right and one row down, on a
# field grown to 11 rows and 14 columns.
shifted() { for cell in "$@"; do echo -n "$((${cell%,*} + 2)),$((${cell#*,} + 1)) "; done; }
# shellcheck disable=SC2086 # the lists are split into their cells
OPENED=$(shifted $CELLS)
# shellcheck disable=SC2086
OPENED_DEAD="$(shifted $DEAD_CELLS) 0,0 1,0 0,1 1,1 10,10 11,9 13,0"

SETTLE_DEADLINE=10 # for painting to follow input
DIALOG_DEADLINE=15 # for a dialog to come up or go

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi
shot=${E2E_SCREENSHOT:-$PWD/e2e-file-dialogs.png}

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_start "$1" "$2" rsvg-convert file
files=$tmp/files
mkdir "$files"

# The dialog with this title now up, if any.
dialog_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true; }

# keyboard_to DIALOG TITLE: the pointer over the dialog, which then has the keyboard, as
# without a window manager the keyboard goes to the window under the pointer. Keys are typed
# only once it has it: on a busy machine a dialog is mapped a while before Qt gives it the
# focus, and keys before that go to the window behind it.
keyboard_to() {
    local deadline=$((SECONDS + DIALOG_DEADLINE))
    xdotool mousemove --window "$1" 20 20
    until [[ $(xdotool getwindowfocus -f 2>/dev/null) == "$1" ]]; do
        ((SECONDS < deadline)) || die "«$2» took no keyboard focus in ${DIALOG_DEADLINE} s"
        sleep 0.1
    done
}

# enter_in_dialog KEY TITLE TEXT: KEY in the window brings up the dialog TITLE, and TEXT is
# typed into its name field, which has the focus, and Enter pressed. Fails the test if the
# dialog does not come or takes no keyboard.
enter_in_dialog() {
    local key=$1 title=$2 text=$3 dialog deadline
    # Without a window manager the keyboard goes to the window under the pointer.
    xdotool mousemove --window "$window" "$IDLE_X" "$IDLE_Y"
    xdotool key "$key"
    deadline=$((SECONDS + DIALOG_DEADLINE))
    until dialog=$(dialog_of "$title") && [[ -n $dialog ]]; do
        app_running || die "quellar ended after $key"
        ((SECONDS < deadline)) || die "$key brought up no dialog «$title» in ${DIALOG_DEADLINE} s"
        sleep 0.2
    done
    echo "ok: $key brought up «$title»"
    keyboard_to "$dialog" "$title"
    xdotool type --delay 20 "$text"
    xdotool key Return
}

# in_dialog KEY TITLE TEXT: the same, and the dialog must go. Fails the test if it does not.
in_dialog() {
    local title=$2 deadline
    enter_in_dialog "$@"
    # The name box completes the folders of a path as it is typed, in a list that takes the
    # keys while it is up; on a loaded machine the list may come up late, and take that Enter.
    # A dialog still up after a while is shown (left as a picture) and gets one Enter more, if
    # the keyboard is still the dialog's.
    local again=$((SECONDS + DIALOG_DEADLINE / 3))
    deadline=$((SECONDS + DIALOG_DEADLINE))
    while [[ -n $(dialog_of "$title") ]]; do
        # Never into the window itself, where Enter would click its focused button.
        if ((again > 0 && SECONDS >= again)) &&
            [[ $(xdotool getwindowfocus -f 2>/dev/null) != "$window" ]]; then
            import -window root "${shot%.png}-after-enter.png" 2>/dev/null || true
            echo "note: «$title» still up after Enter; pressed it again (see ${shot%.png}-after-enter.png)"
            xdotool key Return
            again=0
        fi
        ((SECONDS < deadline)) || {
            import -window root "$shot" 2>/dev/null || true
            die "«$title» was still up ${DIALOG_DEADLINE} s after Enter (the screen is in $shot)"
        }
        sleep 0.2
    done
    # A window manager gives the focus back to the window when its dialog goes; without one,
    # the program's shortcuts would wait for a click.
    timeout 10 xdotool windowfocus --sync "$window" || die "window $window took no focus back"
}

# What the file system shows of the folder: names, sizes, times and contents.
folder_state() {
    find "$files" -printf '%P %y %s %T@\n' | sort
    find "$files" -type f -exec md5sum {} + | sort
}

# --- (a) The columns typed into their edit, the cells clicked in. ---
xdotool mousemove --window "$window" "$COLS_EDIT_X" "$COLS_EDIT_Y" click 1
xdotool key ctrl+a
xdotool type --delay 30 "$COLS"
xdotool key Tab
for cell in $CELLS; do
    xdotool mousemove --window "$window" "$(cell_x "$cell")" "$(cell_y "$cell")" click 1
done
expect_cells "seven clicks drew the cells" "$BLACK:$CELLS" "$DEAD:$DEAD_CELLS"

# --- (b) Ctrl+S, a name without an extension: the file is NAME.rle with the field in it. ---
in_dialog ctrl+s "Сохранить поле" "$files/glider"
deadline=$((SECONDS + SETTLE_DEADLINE))
until [[ -s $files/glider.rle ]] || ((SECONDS >= deadline)); do sleep 0.2; done
if [[ ! -f $files/glider.rle ]]; then
    check_failed "no glider.rle was saved; the folder holds: $(ls -A "$files")"
elif [[ $(cat "$files/glider.rle") != "$SAVED" ]]; then
    check_failed "glider.rle is not the field as RLE named glider (< expected, > saved):"
    diff <(echo "$SAVED") "$files/glider.rle" | grep '^[<>]' | head -n 20 | sed 's/^/  /'
else
    echo "ok: Ctrl+S saved glider.rle, named glider, with the cells"
fi
[[ ! -e $files/glider ]] || check_failed "a file glider without the extension was saved as well"

# --- (c) A click on cell 2,1 to make it the current one, «Очистить», then Ctrl+O and the saved
# file: the same cells again, from that cell. ---
xdotool mousemove --window "$window" "$(cell_x 2,1)" "$(cell_y 2,1)" click 1
expect_cells "a click made cell 2,1 live" "$BLACK:2,1 $CELLS"
xdotool mousemove --window "$window" "$CLEAR_X" "$CLEAR_Y" click 1
expect_cells "«Очистить» emptied the field" "$DEAD:2,1 $CELLS $DEAD_CELLS"
in_dialog ctrl+o "Открыть образец" "$files/glider.rle"
expect_cells "Ctrl+O and glider.rle brought the cells back at cell 2,1" \
    "$BLACK:$OPENED" "$DEAD:$OPENED_DEAD"

# --- (d) A save into a folder that is not there: nothing made, a note, the program on. ---
folder_before=$(folder_state)
in_dialog ctrl+s "Сохранить поле" "$files/absent/glider"
expect_note "the failed save showed a note"
[[ $(folder_state) == "$folder_before" ]] ||
    check_failed "the failed save changed the folder: $(diff <(echo "$folder_before") <(folder_state))"
app_running || die "quellar ended after the failed save"
expect_cells "the field stayed as it was" "$BLACK:$OPENED" "$DEAD:$OPENED_DEAD"

# --- (e) Pictures: names ending in .png and .svg are saved as those pictures of the whole field
# in force, 14 columns by 11 rows of 11 px, the live cells black. ---
# pixel_of FILE X Y: the colour there, as RRGGBB.
pixel_of() { "$CONVERT" "$1" -format '%[hex:p{'"$2,$3"'}]' info: 2>/dev/null | cut -c1-6; }
# picture_cells NAME PNG: the cells of the picture, checked against the field's.
picture_cells() {
    local name=$1 png=$2 cell colour size
    size=$("$CONVERT" "$png" -format "%wx%h" info: 2>/dev/null || true)
    [[ $size == "$((14 * CELL_PITCH))x$((11 * CELL_PITCH))" ]] ||
        { check_failed "$name is $size, not the field's 14 x 11 cells of 11 px"; return; }
    for cell in $OPENED; do
        colour=$(pixel_of "$png" $((${cell%,*} * CELL_PITCH + 5)) $((${cell#*,} * CELL_PITCH + 5)))
        [[ $colour == "$BLACK" ]] || { check_failed "$name: cell $cell is $colour, not live"; return; }
    done
    for cell in $OPENED_DEAD; do
        colour=$(pixel_of "$png" $((${cell%,*} * CELL_PITCH + 5)) $((${cell#*,} * CELL_PITCH + 5)))
        [[ $colour == "$DEAD" ]] || { check_failed "$name: cell $cell is $colour, not dead"; return; }
    done
    echo "ok: $name shows the field's cells"
}
in_dialog ctrl+s "Сохранить поле" "$files/picture.png"
deadline=$((SECONDS + SETTLE_DEADLINE))
until [[ -s $files/picture.png ]] || ((SECONDS >= deadline)); do sleep 0.2; done
if [[ $(file -b --mime-type "$files/picture.png" 2>/dev/null) != image/png ]]; then
    check_failed "picture.png is no PNG: $(file -b "$files/picture.png" 2>&1)"
else
    picture_cells picture.png "$files/picture.png"
fi
in_dialog ctrl+s "Сохранить поле" "$files/picture.svg"
deadline=$((SECONDS + SETTLE_DEADLINE))
until [[ -s $files/picture.svg ]] || ((SECONDS >= deadline)); do sleep 0.2; done
if ! rsvg-convert -w $((14 * CELL_PITCH)) -h $((11 * CELL_PITCH)) -o "$tmp/svg.png" \
    "$files/picture.svg" 2>/dev/null; then
    check_failed "picture.svg is no SVG that rsvg-convert draws"
else
    picture_cells picture.svg "$tmp/svg.png"
fi

# --- (f) Ctrl+Shift+S right after the edit Ctrl+O made, a name without an extension: NAME.gif,
# the field and the next 100 generations. ---
in_dialog ctrl+shift+s "Сохранить анимацию" "$files/run"
deadline=$((SECONDS + SETTLE_DEADLINE))
until [[ -s $files/run.gif ]] || ((SECONDS >= deadline)); do sleep 0.2; done
if [[ $(file -b --mime-type "$files/run.gif" 2>/dev/null) != image/gif ]]; then
    check_failed "run.gif is no GIF: $(file -b "$files/run.gif" 2>&1)"
else
    frames=$("$CONVERT" "$files/run.gif" -format '%T\n' info: 2>/dev/null | sort | uniq -c | sed 's/^ *//')
    loops=$("$CONVERT" "$files/run.gif[0]" -verbose info: 2>/dev/null | sed -n 's/^ *Iterations: //p')
    [[ $frames == "101 50" && $loops == 0 ]] ||
        check_failed "run.gif is not 101 frames of 50 hundredths, looping for ever: ${frames:-unreadable}, $loops"
    "$CONVERT" "$files/run.gif[0]" "$tmp/first.png" 2>/dev/null
    picture_cells "run.gif's first frame" "$tmp/first.png"
fi

# --- (g) The largest field, a run at the fastest speed, then Ctrl+Shift+S at larger cells:
# «Сохранение анимации» comes up with how far it has got, and Escape there cancels: no file. ---
ROWS_EDIT_X=125 # WSizeEdit (rows), above the columns'
ROWS_EDIT_Y=32
SPEED_X=170 # TrackBar1's thumb, at «медленно» to start with
SPEED_Y=175
START_X=603 # «Старт»: 566, 503, 75 x 25
START_Y=515
for edit in "$ROWS_EDIT_Y 50" "$COLS_EDIT_Y 100"; do
    xdotool mousemove --window "$window" "$COLS_EDIT_X" "${edit% *}" click 1
    xdotool key ctrl+a
    xdotool type --delay 30 "${edit#* }"
    xdotool key Tab
done
xdotool mousemove --window "$window" "$SPEED_X" "$SPEED_Y" click 1
xdotool key Home
xdotool mousemove --window "$window" "$START_X" "$START_Y" click 1
sleep 10
xdotool mousemove --window "$window" "$START_X" "$START_Y" click 1
xdotool mousemove --window "$window" "$IDLE_X" "$IDLE_Y"
# Cells of 16 px, two zoom steps up: frames of 2.4 times the pixels, so that even a fast
# machine takes a while over them.
xdotool key ctrl+equal ctrl+equal
enter_in_dialog ctrl+shift+s "Сохранить анимацию" "$files/cancelled"
deadline=$((SECONDS + DIALOG_DEADLINE))
progress=
until progress=$(dialog_of "Сохранение анимации") && [[ -n $progress ]]; do
    [[ ! -e $files/cancelled.gif ]] || break
    ((SECONDS < deadline)) || break
    sleep 0.1
done
if [[ -z $progress ]]; then
    check_failed "no «Сохранение анимации» came up after the run (cancelled.gif saved: $([[ -e $files/cancelled.gif ]] && echo yes || echo no))"
else
    import -window root "$shot" 2>/dev/null || true
    echo "ok: the save of the run showed its progress (the screen is in $shot)"
    keyboard_to "$progress" "Сохранение анимации"
    xdotool key Escape
    deadline=$((SECONDS + DIALOG_DEADLINE))
    while [[ -n $(dialog_of "Сохранение анимации") ]]; do
        ((SECONDS < deadline)) || die "«Сохранение анимации» was still up after Escape"
        sleep 0.2
    done
    sleep 1
    if [[ -e $files/cancelled.gif ]] || compgen -G "$files/cancelled*" >/dev/null; then
        check_failed "the cancelled save left a file: $(ls -A "$files")"
    else
        echo "ok: Escape cancelled the save, and no file was written"
    fi
fi
app_running || die "quellar ended after the cancelled save"
echo "screenshot: $shot"

screenshot_test_end file_dialogs
