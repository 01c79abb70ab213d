#!/usr/bin/env bash
# Makes the README's picture of the window: quellar on a private Xvfb, a glider drawn with the
# mouse and a few generations stepped, then a screenshot of the window.
#
# usage: scripts/window-picture.sh [QUELLAR [PICTURE]]
#   QUELLAR  the program (default build/app/quellar)
#   PICTURE  where the PNG goes (default docs/window.png)
# Needs Xvfb, xdotool and ImageMagick (scripts/setup.sh installs them).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
app=$(realpath "${1:-$top/build/app/quellar}")
picture=$(realpath -m "${2:-$top/docs/window.png}")
xclose=$(dirname "$app")/../tests/e2e/xclose

# shellcheck source=../tests/e2e/xsession.sh
source "$top/tests/e2e/xsession.sh"
require_tools Xvfb xdotool import
tmp=$(mktemp -d "${TMPDIR:-/tmp}/quellar-picture.XXXXXX")
trap xsession_cleanup EXIT

CELL_X0=192 # the first cell's interior, in window pixels; cells repeat every 11
CELL_Y0=4
NEXT_X=512 # «Следующий шаг»
NEXT_Y=515

start_xvfb 1280x1024x24
start_app "$app"
wait_for_window
sleep 0.5
# A glider near the top left, then four generations: it moves one cell down and right.
for cell in 2,1 3,2 1,3 2,3 3,3; do
    xdotool mousemove --window "$window" $((CELL_X0 + 5 + 11 * ${cell%,*})) \
        $((CELL_Y0 + 5 + 11 * ${cell#*,})) click 1
done
for _ in 1 2 3 4; do xdotool mousemove --window "$window" "$NEXT_X" "$NEXT_Y" click 1; done
# The pointer off the buttons, so none is drawn hovered.
xdotool mousemove --window "$window" 320 300
sleep 0.5
mkdir -p "$(dirname "$picture")"
import -silent -window "$window" "png:$picture"
echo "wrote $picture"
if [[ -x $xclose ]]; then close_window "$xclose"; fi
