#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds an optimised tree and runs the run history benchmark.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DCORVALENT_BUILD_TESTS=OFF -DCORVALENT_BUILD_GUI=OFF >/dev/null
"$root/build-bench/bench/history/bench_history" "${1:-9}"
