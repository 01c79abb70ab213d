# shellcheck shell=bash
# Sourced by the screenshot tests, on top of xsession.sh: ImageMagick, a private Xvfb with quellar
# in it, checks that count their failures, and the ending. Not a program of its own.
#
#   screenshot_test_tools QUELLAR XCLOSE TOOL...  exit 77 without Xvfb, xdotool, ImageMagick or
#                                                 a TOOL; sets app, xclose and a fresh tmp
#   screenshot_test_start QUELLAR XCLOSE TOOL...  the same, then quellar's window is up (window)
#   check_failed MESSAGE                          one failed check; the test goes on
#   screenshot_test_report NAME                   exits 1 if any check failed
#   screenshot_test_end NAME                      closes the window, which must end quellar
#                                                 with 0, then reports
#
# For the tests that check cells by their colour on screen; they set CELL_X0, CELL_Y0 (the first
# cell's interior in window pixels), CELL_PITCH, SETTLE_DEADLINE and shot (the screenshot file):
#   cell_x C,R / cell_y C,R                       the middle of that cell, in window pixels
#   to_cell C,R                                   moves the pointer there
#   expect_cells WHAT COLOUR:CELLS...             screenshots until every cell listed shows its
#                                                 colour, or fails the check WHAT at the deadline
#   expect_note WHAT                              the same for a note over NOTE_AREA (NOTE, NOTE_PIXELS)

IMPORT=/usr/bin/import # the ImageMagick binaries themselves, not whatever convert is first on PATH
CONVERT=/usr/bin/convert

# shellcheck source=xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

failures=0

check_failed() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

screenshot_test_tools() {
    app=$1
    xclose=$2
    shift 2
    local tool file
    require_tools Xvfb xdotool "$@"
    for tool in "$IMPORT" "$CONVERT"; do
        [[ -x $tool ]] || skip "$tool is not installed (ImageMagick; scripts/setup.sh installs it)"
    done
    for file in "$app" "$xclose"; do
        [[ -x $file ]] || die "not an executable: $file"
    done
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/quellar-e2e.XXXXXX")
    trap xsession_cleanup EXIT
}

screenshot_test_start() {
    screenshot_test_tools "$@"
    start_xvfb 1280x1024x24
    start_app "$app"
    wait_for_window
}

screenshot_test_end() {
    # Closing the window the way a window manager would must end the program with 0.
    close_window "$xclose"
    if [[ $app_status -ne 0 ]]; then
        check_failed "quellar exited with status $app_status after its window was closed, expected 0"
    else
        echo "ok: closing the window ended quellar with status 0"
    fi
    screenshot_test_report "$1"
}

screenshot_test_report() {
    if ((failures > 0)); then
        echo "e2e $1 test: $failures check(s) failed"
        exit 1
    fi
    echo "e2e $1 test passed"
}

# The middle of cell "c,r", in window pixels; cell_x C and cell_y R take one number as well.
cell_x() { echo $((CELL_X0 + CELL_PITCH * ${1%,*} + 5)); }
cell_y() { echo $((CELL_Y0 + CELL_PITCH * ${1#*,} + 5)); }
to_cell() { xdotool mousemove --window "$window" "$(cell_x "$1")" "$(cell_y "$1")"; }

# Prints the cells of a "colour:cells" list whose colour in the screenshot is not that colour.
mismatches() {
    local format="" expected=() group colour cell values i=0
    for group in "$@"; do
        colour=${group%%:*}
        for cell in ${group#*:}; do
            format+=" %[hex:p{$(cell_x "$cell"),$(cell_y "$cell")}]"
            expected+=("$cell $colour")
        done
    done
    # shellcheck disable=SC2154 # shot: the screenshot file the sourcing test names
    read -r -a values < <("$CONVERT" "$shot" -alpha off -format "${format# }\n" info: 2>/dev/null) ||
        { echo "no colours could be read"; return; }
    for ((i = 0; i < ${#expected[@]}; i++)); do
        read -r cell colour <<<"${expected[i]}"
        [[ ${values[i]:-} == "$colour" ]] || echo "cell $cell is #${values[i]:-?}, expected #$colour"
    done
}

# expect_cells WHAT COLOUR:CELLS...: takes screenshots until the cells show their colours.
expect_cells() {
    local what=$1 deadline=$((SECONDS + SETTLE_DEADLINE)) wrong
    shift
    while :; do
        if "$IMPORT" -silent -window "$window" "png:$shot" 2>"$tmp/import.log"; then
            wrong=$(mismatches "$@")
            if [[ -z $wrong ]]; then
                echo "ok: $what"
                return
            fi
        else
            wrong="no screenshot: $(cat "$tmp/import.log")"
        fi
        if ((SECONDS >= deadline)); then
            check_failed "$what:"
            echo "$wrong" | head -n 20 | sed 's/^/  /'
            return
        fi
        sleep 0.3
    done
}

# expect_note WHAT: screenshots until NOTE_PIXELS pixels of the colour NOTE (hex, a note's
# tooltip colour) cover NOTE_AREA (WxH+X+Y in window pixels), or fails the check WHAT at the
# deadline.
expect_note() {
    local deadline=$((SECONDS + SETTLE_DEADLINE)) count
    while :; do
        count=$("$IMPORT" -silent -window "$window" png:- 2>/dev/null |
            "$CONVERT" - -alpha off -crop "$NOTE_AREA" +repage txt:- 2>/dev/null |
            grep -c "#$NOTE") || true
        if ((count >= NOTE_PIXELS)); then
            echo "ok: $1"
            return
        fi
        if ((SECONDS >= deadline)); then
            check_failed "$1: $count pixels of #$NOTE in $NOTE_AREA, expected $NOTE_PIXELS"
            return
        fi
        sleep 0.2
    done
}
