#!/usr/bin/env bash
# quellar FILE in a real window on a private Xvfb. A pattern wider and taller than the 10 x 10
# field it starts with must show at the top left of a field grown to its size, with the status
# line as it is without a file and nothing said on standard error; Ctrl+Z takes the placement
# back and leaves the grown field empty. A file refused (a text that is no pattern, a file that
# is not there) must leave the window up with its field empty, a note beside the top-left cell
# and the reason on standard error after "quellar: "; every start ends with status 0 when the
# window is closed. The time from the start to the pattern on the screen is printed beside the
# time to the empty window of a start without a file, for the record.
#
# usage: file_arg_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
# The last screenshot is left in the current directory (or at $E2E_SCREENSHOT).
set -euo pipefail

# --- Where things are, in window client pixels. ---
CELL_X0=192 # first cell's interior: the grid widget is at (190, 2), inside a 2 px sunken frame
CELL_Y0=4
CELL_PITCH=11 # a 10 px cell plus its 1 px line
IDLE_X=90     # an empty part of the left panel, where the pointer rests: no control under it
IDLE_Y=300
STATUS_AREA=643x19+0+534 # the status bar, across the window's foot
DEAD=FFFFFF
BLACK=000000

# 12 rows by 14 columns: a glider at the top left and a row of three at the bottom right, so
# that the field must grow to 12 x 14 to take it.
# shellcheck disable=SC2016 # the $ are the RLE's own ends of rows
WIDE='#N Wide
x = 14, y = 12, rule = B3/S23
bo$2bo$3o9$11b3o!'
WIDE_LIVE="1,0 2,1 0,2 1,2 2,2 11,11 12,11 13,11"
WIDE_DEAD="0,0 2,0 0,1 1,1 3,2 13,0 0,11 10,11 13,10 7,6"
# Cells of the first field that a note beside the top-left cell leaves uncovered: it lies over
# rows 1 and 2.
FAR_CELLS="0,0 5,0 9,0 0,4 9,4 0,9 5,9 9,9"
LINE=C0C0C0 # the grid's lines between cells
NOTE=FFFFDC # the tooltip colour a note is drawn in
NOTE_AREA=110x20+192+15 # below the top-left cell
NOTE_PIXELS=800         # of NOTE there when a note is shown: the area has 2200

SETTLE_DEADLINE=10 # for painting to follow input
POLL=0.05          # between screenshots while a start is timed

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi
shot=${E2E_SCREENSHOT:-$PWD/e2e-file-arg.png}

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_tools "$1" "$2"
start_xvfb 1280x1024x24
files=$tmp/files
mkdir "$files"

now_ms() {
    local t=${EPOCHREALTIME//[.,]/}
    echo $((t / 1000))
}

# What of a field ROWS x COLS with the cells in their colours the screenshot does not show: the
# grid's last lines must be where the field ends, and no line one cell further.
field_mismatches() { # rows cols colour:cells...
    local rows=$1 cols=$2 right below past_right past_below x y format=""
    shift 2
    mismatches "$@"
    # The line right of the last column and the place of the next, in the first row; the line
    # below the last row and the place of the next, in the first column.
    for x in $((CELL_X0 + CELL_PITCH * cols - 1)) $((CELL_X0 + CELL_PITCH * (cols + 1) - 1)); do
        format+=" %[hex:p{$x,$(cell_y 0)}]"
    done
    for y in $((CELL_Y0 + CELL_PITCH * rows - 1)) $((CELL_Y0 + CELL_PITCH * (rows + 1) - 1)); do
        format+=" %[hex:p{$(cell_x 0),$y}]"
    done
    read -r right past_right below past_below < \
        <("$CONVERT" "$shot" -alpha off -format "${format# }\n" info: 2>/dev/null) ||
        { echo "no colours could be read"; return; }
    [[ $right == "$LINE" && $past_right == "$DEAD" ]] ||
        echo "the field does not end after column $cols (#$right, then #$past_right)"
    [[ $below == "$LINE" && $past_below == "$DEAD" ]] ||
        echo "the field does not end after row $rows (#$below, then #$past_below)"
}

# expect_field WHAT ROWS COLS COLOUR:CELLS...: screenshots until the field shows so, or fails
# the check WHAT at the deadline; sets shown_ms to the time of the screenshot that did.
expect_field() {
    local what=$1 deadline=$((SECONDS + SETTLE_DEADLINE)) wrong
    shift
    while :; do
        if "$IMPORT" -silent -window "$window" "png:$shot" 2>/dev/null; then
            wrong=$(field_mismatches "$@")
            if [[ -z $wrong ]]; then
                shown_ms=$(now_ms)
                echo "ok: $what"
                return
            fi
        else
            wrong="no screenshot"
        fi
        if ((SECONDS >= deadline)); then
            check_failed "$what:"
            echo "$wrong" | head -n 20 | sed 's/^/  /'
            shown_ms=
            return
        fi
        sleep "$POLL"
    done
}

# start [FILE]: quellar started (with FILE) and its window found, polled for as often as the
# screenshots; sets started_ms.
start() {
    local deadline=$((SECONDS + WINDOW_DEADLINE))
    started_ms=$(now_ms)
    start_app "$app" -- "$@"
    window=
    until [[ -n $window ]]; do
        if ! app_running; then
            reap_app
            die "quellar $*: exited with status $app_status before it showed a window"
        fi
        ((SECONDS < deadline)) || die "quellar $*: no visible window within ${WINDOW_DEADLINE} s"
        sleep "$POLL"
        window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) || true
    done
}
took() { [[ -n $shown_ms ]] && echo "$((shown_ms - started_ms)) ms" || echo "not shown"; }

status_bar() { "$CONVERT" "$shot" -crop "$STATUS_AREA" +repage -alpha off rgb:- | md5sum; }

# Closing must end quellar with 0, whatever it was started with.
end_run() {
    close_window "$xclose"
    [[ $app_status -eq 0 ]] ||
        check_failed "$1: quellar exited with status $app_status after its window was closed"
}

# --- (a) Without a file: the empty window, its time, and its status line to compare with. ---
start
expect_field "without a file the window showed an empty field of 10 x 10" 10 10 \
    "$DEAD:$FAR_CELLS 1,0 2,1 0,2 2,2"
empty_took=$(took)
empty_status=$(status_bar)
end_run "without a file"

# --- (b) An accepted file: the pattern at the top left of the grown field. ---
printf '%s\n' "$WIDE" >"$files/wide.rle"
start "$files/wide.rle"
expect_field "quellar wide.rle showed the pattern at the top left of a field grown to 12 x 14" \
    12 14 "$BLACK:$WIDE_LIVE" "$DEAD:$WIDE_DEAD"
pattern_took=$(took)
[[ $(status_bar) == "$empty_status" ]] ||
    check_failed "the status line with the pattern is not the one of a start without a file"
[[ ! -s $tmp/app.log ]] ||
    check_failed "an accepted file was answered on standard error: $(cat "$tmp/app.log")"

# The focus starts in the rows edit, whose own undo a Ctrl+Z there would be; four Tabs pass the
# columns edit, the colour box and the speed bar to the field.
xdotool mousemove --window "$window" "$IDLE_X" "$IDLE_Y"
xdotool key Tab Tab Tab Tab ctrl+z
expect_field "Ctrl+Z took the placement back and left the field grown and empty" 12 14 \
    "$DEAD:$WIDE_LIVE $WIDE_DEAD"
[[ $(status_bar) == "$empty_status" ]] || check_failed "Ctrl+Z changed the status line"
end_run "with wide.rle"
[[ ! -s $tmp/app.log ]] || check_failed "quellar wide.rle wrote: $(cat "$tmp/app.log")"

echo "from the start to the screenshot: the empty window $empty_took, wide.rle's pattern $pattern_took"

# --- (c) Refused files: the window with an empty field, a note, the reason on standard error.
# Names from outside are shown as text, set apart by U+2068 and U+2069: an escape sequence in
# one reaches the terminal as its codes, a newline forges no line of its own, and a mark that
# turns the text right to left turns nothing.
FSI=$'\xe2\x81\xa8'
PDI=$'\xe2\x81\xa9'
printf 'Покупки:\nмолоко, хлеб\n' >"$files/list.txt"
rtl=$'rtl\xe2\x80\xaeelr.txt'
head -c 1048577 /dev/zero >"$files/$rtl"
# The terminal's language (LANG) | file | the reason expected after "quellar: "; the note in the
# window is Russian either way.
REFUSALS=(
    "ru_RU.UTF-8|list.txt|не образец: нет ни заголовка RLE"
    "ru_RU.UTF-8|missing.rle|не удалось прочитать файл «${FSI}missing.rle$PDI»: нет такого файла или папки"
    "C.UTF-8|missing.rle|cannot read the file '${FSI}missing.rle$PDI': No such file or directory"
    "C.UTF-8|list.txt|not a pattern: no RLE header"
    "ru_RU.UTF-8|"$'e\e[31mRED.rle'"|не удалось прочитать файл «${FSI}eU+001B[31mRED.rle$PDI»: нет такого"
    "ru_RU.UTF-8|"$'two\nquellar: forged.rle'"|не удалось прочитать файл «${FSI}twoU+000Aquellar: forged.rle$PDI»: нет такого"
    "C.UTF-8|$rtl|the file '${FSI}rtlU+202Eelr.txt$PDI' is larger than 1 MB"
)
unset LC_ALL LC_MESSAGES LANGUAGE # so that LANG alone tells the language
for refusal in "${REFUSALS[@]}"; do
    language=${refusal%%|*}
    refusal=${refusal#*|}
    name=${refusal%%|*}
    reason=${refusal#*|}
    shown_name="$(LC_ALL=C printf '%q' "$name") ($language)" # this test's own lines stay one each, too
    LANG=$language start "$files/$name"
    expect_field "quellar $shown_name opened the window with an empty field of 10 x 10" 10 10 \
        "$DEAD:$FAR_CELLS"
    expect_note "quellar $shown_name: a note below the top-left cell"
    deadline=$((SECONDS + SETTLE_DEADLINE))
    until grep -qF "quellar: $reason" "$tmp/app.log" || ((SECONDS >= deadline)); do sleep 0.2; done
    grep -qF "quellar: $reason" "$tmp/app.log" ||
        check_failed "quellar $shown_name: no 'quellar: $reason' on standard error: $(cat "$tmp/app.log")"
    ! grep -q $'[\e\a]' "$tmp/app.log" ||
        check_failed "quellar $shown_name: a control character reached standard error"
    [[ $(grep -c '^quellar: ' "$tmp/app.log") -eq 1 ]] ||
        check_failed "quellar $shown_name: not one line of 'quellar: ': $(cat "$tmp/app.log")"
    end_run "with $shown_name"
done
echo "screenshot: $shot"

screenshot_test_report file_arg
