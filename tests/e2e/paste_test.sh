#!/usr/bin/env bash
# Pastes a Gosper glider gun from the X clipboard into quellar's field in a real window on a
# private Xvfb, as a person would: the field set to 50 rows by 100 columns in the size edits,
# the gun put on the clipboard with xclip, Ctrl+V in the field. A screenshot must show the gun's
# 36 cells at the top left, and after 30 clicks of «Следующий шаг» the gun again and the glider
# it has sent off. The expected cells are worked out here, by a Life step of the script's own.
#
# usage: paste_test.sh QUELLAR XCLOSE
# exit: 0 passed, 1 failed, 77 a needed tool is missing (CTest reports the test as skipped).
# The last screenshot is left in the current directory (or at $E2E_SCREENSHOT).
set -euo pipefail

# --- Where things are, in window client pixels. ---
CELL_X0=192 # first cell's interior: the grid widget is at (190, 2), inside a 2 px sunken frame
CELL_Y0=4
CELL_PITCH=11   # a 10 px cell plus its 1 px line
ROWS_EDIT_X=125 # WSizeEdit (rows): the text part, left of the arrows
ROWS_EDIT_Y=33
COLS_EDIT_X=125 # HSizeEdit (columns)
COLS_EDIT_Y=61
NEXT_X=512 # «Следующий шаг»: 464, 503, 96 x 25
NEXT_Y=515
ROWS=50
COLS=100
SEEN_COLS=38 # the part of the field checked: shown whole beside the scroll bars
SEEN_ROWS=16

# shellcheck disable=SC2016 # the $ are the RLE's own ends of rows
GUN='#N Gosper glider gun
#C The first gun found: a glider every 30 generations.
x = 36, y = 9, rule = B3/S23
24bo$22bobo$12b2o6b2o12b2o$11bo3bo4b2o12b2o$2o8bo5bo3b2o$2o8bo3bob2o4bobo$10bo5bo7bo$11bo3bo$
12b2o!'

SETTLE_DEADLINE=10 # for painting to follow input

if [[ $# -ne 2 ]]; then
    echo "usage: $0 QUELLAR XCLOSE" >&2
    exit 1
fi
shot=${E2E_SCREENSHOT:-$PWD/e2e-paste.png}

# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
screenshot_test_start "$1" "$2" xclip

# --- The expected cells, as "col,row" lines. ---
# The live cells of an RLE text: runs of b (dead) and o (live), $ ending rows, up to !.
rle_cells() {
    awk '/^#/ || /^x/ { next } { body = body $0 }
        END {
            r = 0; c = 0; n = ""
            for (i = 1; i <= length(body); i++) {
                ch = substr(body, i, 1)
                if (ch ~ /[0-9]/) { n = n ch; continue }
                k = n == "" ? 1 : n + 0; n = ""
                if (ch == "b") c += k
                else if (ch == "o") { for (j = 0; j < k; j++) print c + j "," r; c += k }
                else if (ch == "$") { r += k; c = 0 }
                else if (ch == "!") break
            }
        }'
}
# The live cells after GENERATIONS steps of birth on 3, survival on 2 or 3, on a ROWS x COLS
# field whose edges wrap round.
life_after() { # generations rows cols < cells
    awk -F, -v gens="$1" -v R="$2" -v C="$3" '{ live[$2 "," $1] = 1 }
        END {
            for (g = 0; g < gens; g++) {
                split("", count)
                for (k in live) {
                    split(k, p, ",")
                    for (dr = -1; dr <= 1; dr++)
                        for (dc = -1; dc <= 1; dc++)
                            if (dr || dc) count[(p[1] + dr + R) % R "," (p[2] + dc + C) % C]++
                }
                split("", born)
                for (k in count)
                    if (count[k] == 3 || (count[k] == 2 && (k in live))) born[k] = 1
                split("", live)
                for (k in born) live[k] = 1
            }
            for (k in live) { split(k, p, ","); print p[2] "," p[1] }
        }'
}
# Those of the cells within the part of the field the test looks at.
in_view() { awk -F, -v C="$SEEN_COLS" -v R="$SEEN_ROWS" '$1 < C && $2 < R'; }

gun=$(printf '%s\n' "$GUN" | rle_cells | sort)
after=$(printf '%s\n' "$gun" | life_after 30 "$ROWS" "$COLS" | sort)
# What the steps above must give, checked so that a slip in them cannot pass for the program's.
[[ $(wc -l <<<"$gun") -eq 36 ]] || die "the gun has $(wc -l <<<"$gun") cells, expected 36"
[[ $(comm -23 <(echo "$gun") <(echo "$after")) == "" && $(wc -l <<<"$after") -eq 41 ]] ||
    die "30 generations of the gun are not the gun and a glider"
[[ $(in_view <<<"$after") == "$after" ]] || die "the gun's cells leave the part checked"

# --- Input. Without a window manager the keyboard goes to the window under the pointer. ---
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
type_into() { # x y text: everything in the edit selected and typed over
    click_at "$1" "$2"
    xdotool key ctrl+a
    xdotool type --delay 30 "$3"
}

# --- Screenshots. ---
# The live cells shown in the part checked, as "col,row" lines; a cell neither black nor
# white is listed with its colour.
shown_cells() {
    "$IMPORT" -silent -window "$window" "png:$shot" 2>/dev/null || return 1
    "$CONVERT" "$shot" -alpha off \
        -crop "$((CELL_PITCH * SEEN_COLS))x$((CELL_PITCH * SEEN_ROWS))+$CELL_X0+$CELL_Y0" +repage \
        txt:- 2>/dev/null |
        awk -F'[,:]' -v p="$CELL_PITCH" '/^#/ { next }
            $1 % p == 5 && $2 % p == 5 {
                match($0, /#[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]/)
                colour = toupper(substr($0, RSTART + 1, 6))
                cell = int($1 / p) "," int($2 / p)
                if (colour == "000000") print cell
                else if (colour != "FFFFFF") print cell " #" colour
            }' | sort
}
# expect_field WHAT CELLS: takes screenshots until exactly those cells are live.
expect_field() {
    local what=$1 expected=$2 deadline=$((SECONDS + SETTLE_DEADLINE)) shown
    while :; do
        if shown=$(shown_cells) && [[ $shown == "$expected" ]]; then
            echo "ok: $what"
            return
        fi
        if ((SECONDS >= deadline)); then
            check_failed "$what (< expected, > shown):"
            diff <(echo "$expected") <(echo "$shown") | grep '^[<>]' | head -n 20 | sed 's/^/  /'
            return
        fi
        sleep 0.3
    done
}

# --- (a) A field of 50 rows by 100 columns, typed into the edits. ---
type_into "$ROWS_EDIT_X" "$ROWS_EDIT_Y" "$ROWS"
xdotool key Tab
type_into "$COLS_EDIT_X" "$COLS_EDIT_Y" "$COLS"
xdotool key Tab

# --- (b) The grid focused on its top-left cell: a click toggles the cell, so a second one,
# well apart from the first not to make a double click, toggles it back. ---
click_at "$(cell_x 0)" "$(cell_y 0)"
sleep 1
click_at "$(cell_x 0)" "$(cell_y 0)"
expect_field "two clicks on the top-left cell left the field empty" ""

# --- (c) The gun on the clipboard, pasted with Ctrl+V. ---
printf '%s\n' "$GUN" >"$tmp/gun.rle"
xclip -quiet -selection clipboard -i "$tmp/gun.rle" >/dev/null 2>&1 &
clip_pid=$!
xdotool key ctrl+Home ctrl+v
expect_field "Ctrl+V showed the gun's 36 cells at the top left" "$gun"

# --- (d) 30 generations: the gun again, and one glider on its way. ---
for _ in $(seq 30); do click_at "$NEXT_X" "$NEXT_Y"; done
expect_field "30 clicks of «Следующий шаг» showed the gun again and one glider" "$after"
echo "screenshot: $shot"

kill "$clip_pid" 2>/dev/null || true
wait "$clip_pid" 2>/dev/null || true
screenshot_test_end paste
