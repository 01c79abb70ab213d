#!/usr/bin/env bash
# Renders quellar.svg into the PNGs kept beside it, one per size the desktop's icon theme
# looks for. Run it after changing the SVG and commit the PNGs with it; the build only copies
# them, so building needs no SVG renderer. The package tests check the PNGs against a fresh
# rendering when rsvg-convert is there.
#
# usage: render.sh [OUTPUT_DIR]    (default: this directory)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${1:-$here}

SIZES=(16 24 32 48 64 128 256)

command -v rsvg-convert >/dev/null ||
    { echo "render.sh: rsvg-convert is missing (Debian package librsvg2-bin)" >&2; exit 77; }
mkdir -p "$out"
for size in "${SIZES[@]}"; do
    rsvg-convert --width "$size" --height "$size" --output "$out/quellar-$size.png" "$here/quellar.svg"
done
