#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds an optimised tree and prints the reader's memory table: file size against the peak
# memory of loading it, for hostile shapes at 1, 5 and 20 MB (or the sizes given, in MB).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build-bench" -DCMAKE_BUILD_TYPE=Release -DCORVALENT_BUILD_TESTS=OFF -DCORVALENT_BUILD_GUI=OFF >/dev/null
"$root/build-bench/bench/jobfile/bench_jobfile_memory" "$@"
