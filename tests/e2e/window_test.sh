#!/usr/bin/env bash
# Starts quellar in a real window on a private Xvfb and checks it from outside, as a person would:
# the title, the client size, the empty grid on screen, and that closing the window ends the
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

# --- Deadlines in seconds: generous, since a sanitizer build on a busy 2-core box starts slowly. ---
XVFB_DEADLINE=15
WINDOW_DEADLINE=25
SETTLE_DEADLINE=10
EXIT_DEADLINE=10

IMPORT=/usr/bin/import # the ImageMagick binaries themselves, not whatever convert is first on PATH
CONVERT=/usr/bin/convert

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi
app=$1
xclose=$2
shot=${E2E_SCREENSHOT:-$PWD/e2e-window.png}

skip() {
    echo "SKIPPED: $*"
    exit 77
}
for tool in Xvfb xdotool xwininfo xprop; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/setup.sh installs it)"
done
for tool in "$IMPORT" "$CONVERT"; do
    [[ -x $tool ]] || skip "$tool is not installed (ImageMagick; scripts/setup.sh installs it)"
done
for file in "$app" "$xclose"; do
    if [[ ! -x $file ]]; then
        echo "FAIL: not an executable: $file"
        exit 1
    fi
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/quellar-e2e.XXXXXX")
xvfb_pid=
app_pid=
app_status=
failures=0

cleanup() {
    local status=$?
    if [[ -n $app_pid ]]; then
        kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if [[ -s $tmp/app.log ]]; then
        echo "--- quellar's output ---"
        cat "$tmp/app.log"
        echo "---"
    fi
    rm -rf "$tmp"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 143' TERM HUP
trap 'exit 130' INT

die() {
    echo "FAIL: $*"
    exit 1
}
check_failed() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A zombie still answers kill -0, so look at the process state itself.
alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}
app_running() { alive "$app_pid"; }

# Reaps the exited program into app_status.
reap_app() {
    app_status=0
    wait "$app_pid" 2>/dev/null || app_status=$?
    app_pid=
}

# --- A private X server on a free display; -displayfd tells which one once it accepts clients. ---
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + XVFB_DEADLINE))
until [[ $(cat "$tmp/display") =~ ^[0-9]+$ ]]; do
    if ! alive "$xvfb_pid"; then
        cat "$tmp/xvfb.log"
        die "Xvfb exited before it was ready"
    fi
    ((SECONDS < deadline)) || die "Xvfb was not ready within ${XVFB_DEADLINE} s"
    sleep 0.1
done
DISPLAY=":$(tr -d '[:space:]' <"$tmp/display")"
export DISPLAY
unset WAYLAND_DISPLAY
echo "Xvfb is up on $DISPLAY"

# --- The program, with fresh settings so that it starts from its defaults. ---
mkdir -m 700 "$tmp/runtime"
mkdir "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/state"
QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/config" \
    XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache" XDG_STATE_HOME="$tmp/state" \
    "$app" >"$tmp/app.log" 2>&1 </dev/null &
app_pid=$!

window=
deadline=$((SECONDS + WINDOW_DEADLINE))
while :; do
    if ! app_running; then
        reap_app
        die "quellar exited with status $app_status before it showed a window"
    fi
    window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    ((SECONDS < deadline)) || die "no visible window of quellar (pid $app_pid) within ${WINDOW_DEADLINE} s"
    sleep 0.2
done
echo "window $window (pid $app_pid)"

# --- (a) Title: _NET_WM_NAME must be UTF8_STRING with exactly these bytes. ---
# Comparing bytes keeps the check independent of xprop's locale, which escapes non-ASCII in C.
title_type() {
    xprop -id "$window" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(\([^)]*\)).*/\1/p'
}
title_bytes() {
    xprop -id "$window" -notype -f _NET_WM_NAME 8c _NET_WM_NAME 2>/dev/null |
        sed -n 's/^_NET_WM_NAME = //p' | tr -d ' '
}
expected_bytes=$(printf '%s' "$EXPECTED_TITLE" | od -An -v -tu1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//')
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
window_size() {
    xwininfo -id "$window" 2>/dev/null |
        awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'
}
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

# --- (d) Closing the window the way a window manager would must end the program with 0. ---
if ! app_running; then
    reap_app
    die "quellar exited with status $app_status before it was asked to close"
fi
"$xclose" "$window" || die "xclose could not ask window $window to close"
deadline=$((SECONDS + EXIT_DEADLINE))
while app_running; do
    if ((SECONDS >= deadline)); then
        kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        app_pid=
        die "quellar was still running ${EXIT_DEADLINE} s after its window was closed; killed it"
    fi
    sleep 0.1
done
reap_app
if [[ $app_status -ne 0 ]]; then
    check_failed "quellar exited with status $app_status after its window was closed, expected 0"
else
    echo "ok: closing the window ended quellar with status 0"
fi

if ((failures > 0)); then
    echo "e2e window test: $failures check(s) failed"
    exit 1
fi
echo "e2e window test passed"
