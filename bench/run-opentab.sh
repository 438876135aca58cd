#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds an optimised tree with the widgets and runs the open-as-a-tab benchmark on the
# offscreen platform.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build-bench-gui" -DCMAKE_BUILD_TYPE=Release -DCORVALENT_BUILD_TESTS=OFF >/dev/null
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$root/build-bench-gui/bench/gui/bench_opentab" "${1:-9}"
