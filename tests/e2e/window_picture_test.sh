#!/usr/bin/env bash
# Runs the script that makes the README's picture, into this build, so that it cannot rot:
# the picture must be the whole window with the glider in it, five cells of live colour.
#
# usage: window_picture_test.sh QUELLAR
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../support/checks.sh
source "$top/tests/support/checks.sh"
require_tools Xvfb xdotool import convert
picture=$PWD/window-picture.png
rm -f "$picture"
"$top/scripts/window-picture.sh" "$1" "$picture"
[[ -s $picture ]] || die "no picture at $picture"
size=$(/usr/bin/convert "$picture" -format "%wx%h" info:)
[[ $size == 643x553 ]] || die "the picture is $size, not the 643x553 window"
# Pure black pixels in the field: the five live cells of 10 x 10 and nothing else.
black=$(/usr/bin/convert "$picture" -crop 447x489+192+4 -alpha off -fill white +opaque black \
    -format "%[fx:int(w*h*(1-mean)+0.5)]" info:)
[[ $black -eq 500 ]] || die "the picture has $black black pixels, expected the glider's 500"
echo "passed: $picture shows the window with the glider"
