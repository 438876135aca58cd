#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG sizes of the program's icon from its SVG (by hand, after changing the SVG;
# the PNGs are kept in the repository so the build needs no SVG renderer). Needs rsvg-convert
# (Debian: librsvg2-bin).
set -euo pipefail
icons=$(cd "$(dirname "$0")/icons" && pwd)
for size in 16 24 32 48 64 128 256; do
    mkdir -p "$icons/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" "$icons/io.github.corvalent.Corvalent.svg" \
        -o "$icons/${size}x${size}/io.github.corvalent.Corvalent.png"
done
