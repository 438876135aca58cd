#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds an optimised tree with the widgets and measures how long the main window stalls
# while three runs of the real zip flood their output pages (Xvfb when present, else the
# offscreen platform). Argument: files per job (default 20000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build-bench-gui" -DCMAKE_BUILD_TYPE=Release -DCORVALENT_BUILD_TESTS=OFF >/dev/null
program="$root/build-bench-gui/bench/gui/bench_backupconsole"
if command -v xvfb-run >/dev/null && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    xvfb-run -a "$program" "${1:-20000}"
else
    QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" "${1:-20000}"
fi
