#!/usr/bin/env bash
# Starts quellar in a real window on a private Xvfb and checks it from outside, as a person would:
# the title, the client size, the empty grid on screen, the icon, and that closing the window ends the
# program with status 0.
#
# usage: window_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
# The screenshot is left in the current directory (or at $E2E_SCREENSHOT) for a person to look at.
set -euo pipefail

# --- What the window must look like. Coordinates are window client pixels. ---
EXPECTED_TITLE='Игра "Жизнь"'
EXPECTED_WIDTH=643
EXPECTED_HEIGHT=553
GRID_COLS=10
GRID_ROWS=10
CELL_X0=192    # first cell's interior: the grid widget is at (190, 2), inside a 2 px sunken frame
CELL_Y0=4
CELL_SIZE=10   # interior of one cell
CELL_PITCH=11  # a cell plus its 1 px line on the right / below
DEAD_COLOUR=FFFFFF
LINE_COLOUR=C0C0C0
# Right of the last column the grid widget shows only its own fill, which dead cells share.
BACKGROUND_X=$((CELL_X0 + CELL_PITCH * GRID_COLS + 5))
BACKGROUND_Y=$((CELL_Y0 + CELL_SIZE / 2))

SETTLE_DEADLINE=10 # for the title, the size and the painting to arrive once the window is shown

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi
shot=${E2E_SCREENSHOT:-$PWD/e2e-window.png}

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_start "$1" "$2" xwininfo xprop

# --- (a) Title: _NET_WM_NAME must be UTF8_STRING with exactly these bytes. ---
expected_bytes=$(utf8_bytes "$EXPECTED_TITLE")
deadline=$((SECONDS + SETTLE_DEADLINE))
until [[ $(title_bytes) == "$expected_bytes" ]] || ((SECONDS >= deadline)); do sleep 0.2; done
if [[ $(title_bytes) != "$expected_bytes" ]]; then
    check_failed "title is '$(xdotool getwindowname "$window" 2>/dev/null || true)', expected '$EXPECTED_TITLE'"
    echo "  _NET_WM_NAME bytes: $(title_bytes)"
    echo "  expected bytes:     $expected_bytes"
elif [[ $(title_type) != UTF8_STRING ]]; then
    check_failed "_NET_WM_NAME has type '$(title_type)', expected UTF8_STRING"
else
    echo "ok: title is '$EXPECTED_TITLE'"
fi

# --- (b) Client size. Without a window manager the window is not reparented or decorated. ---
expected_size="${EXPECTED_WIDTH}x${EXPECTED_HEIGHT}"
deadline=$((SECONDS + SETTLE_DEADLINE))
until [[ $(window_size) == "$expected_size" ]] || ((SECONDS >= deadline)); do sleep 0.2; done
size=$(window_size)
if [[ $size != "$expected_size" ]]; then
    check_failed "client size is $size, expected $expected_size"
else
    echo "ok: client size is $size"
fi

# --- (c) The empty grid on screen. ---
# Every sample is "label x y expected"; expected is a colour or the word background.
samples=()
for ((r = 0; r < GRID_ROWS; r++)); do
    for ((c = 0; c < GRID_COLS; c++)); do
        samples+=("cell($c,$r) $((CELL_X0 + CELL_SIZE / 2 + CELL_PITCH * c)) $((CELL_Y0 + CELL_SIZE / 2 + CELL_PITCH * r)) background")
    done
done
for ((c = 0; c < GRID_COLS; c++)); do
    samples+=("line-right-of-column-$c $((CELL_X0 + CELL_SIZE + CELL_PITCH * c)) $((CELL_Y0 + CELL_SIZE / 2)) $LINE_COLOUR")
done
for ((r = 0; r < GRID_ROWS; r++)); do
    samples+=("line-below-row-$r $((CELL_X0 + CELL_SIZE / 2)) $((CELL_Y0 + CELL_SIZE + CELL_PITCH * r)) $LINE_COLOUR")
done
# Past the last column no lines go on, neither vertical nor the rows' horizontal ones.
beyond_x=$((CELL_X0 + CELL_PITCH * GRID_COLS))
for dx in 0 1 10 20; do
    samples+=("beyond-columns+$dx $((beyond_x + dx)) $((CELL_Y0 + CELL_SIZE / 2)) background")
    samples+=("beyond-columns+$dx,row-line $((beyond_x + dx)) $((CELL_Y0 + CELL_SIZE)) background")
done

format="%w %h %[hex:p{$BACKGROUND_X,$BACKGROUND_Y}]"
for sample in "${samples[@]}"; do
    read -r _ x y _ <<<"$sample"
    format+=" %[hex:p{$x,$y}]"
done

# Checks one screenshot; prints the mismatches and returns 1 if there are any.
check_grid() {
    local values width height background i label x y expected actual bad=0
    read -r -a values < <("$CONVERT" "$shot" -alpha off -format "$format\n" info: 2>/dev/null) || return 1
    [[ ${#values[@]} -eq $((${#samples[@]} + 3)) ]] || return 1
    width=${values[0]} height=${values[1]} background=${values[2]}
    if [[ "${width}x${height}" != "$expected_size" ]]; then
        echo "screenshot is ${width}x${height}, expected $expected_size"
        return 1
    fi
    if [[ $background != "$DEAD_COLOUR" ]]; then
        echo "grid background at ($BACKGROUND_X,$BACKGROUND_Y) is #$background, expected #$DEAD_COLOUR"
        bad=1
    fi
    for ((i = 0; i < ${#samples[@]}; i++)); do
        read -r label x y expected <<<"${samples[i]}"
        [[ $expected == background ]] && expected=$background
        actual=${values[i + 3]}
        if [[ $actual != "$expected" ]]; then
            echo "$label at ($x,$y) is #$actual, expected #$expected"
            bad=1
        fi
    done
    return "$bad"
}

# Painting follows mapping, so take screenshots until the grid is there or time is up.
deadline=$((SECONDS + SETTLE_DEADLINE))
while :; do
    if "$IMPORT" -silent -window "$window" "png:$shot" 2>"$tmp/import.log" &&
        mismatches=$(check_grid); then
        echo "ok: the empty ${GRID_COLS}x${GRID_ROWS} grid is on screen (cells #$DEAD_COLOUR, lines #$LINE_COLOUR)"
        break
    fi
    if ((SECONDS >= deadline)); then
        if [[ ! -s $shot ]]; then
            check_failed "no screenshot of window $window: $(cat "$tmp/import.log")"
        else
            check_failed "the screenshot does not show the empty grid:"
            # Cap the list: a shifted grid fails nearly every sample.
            echo "${mismatches:-(no colours could be read)}" | head -n 40 | sed 's/^/  /'
        fi
        break
    fi
    sleep 0.3
done
echo "screenshot: $shot"

# --- (d) The program's own icon, for the title bar and the task switcher, in the sizes those
# draw it at (Qt hands X the built-in sizes up to 128 px). Without one there is no _NET_WM_ICON. ---
icon_sizes=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null |
    sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)).*/\1x\2/p' | sort -n | uniq | tr '\n' ' ')
missing_sizes=""
for size in 16x16 24x24 32x32 48x48; do
    [[ " $icon_sizes" == *" $size "* ]] || missing_sizes+="$size "
done
if [[ -n $missing_sizes ]]; then
    check_failed "_NET_WM_ICON holds '${icon_sizes:-nothing}', missing $missing_sizes"
else
    echo "ok: _NET_WM_ICON holds the icon at $icon_sizes"
fi

# --- (e) Closing the window ends the program with 0. ---
screenshot_test_end window
