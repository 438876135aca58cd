#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# run.sh BUILD_DIR SECONDS: a short fuzzing run of the job file reader from the seed corpus.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here"/corpus/* "$work"/
# Files on tmpfs: every input is saved, and a disk would make each save wait for a sync.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
# Inputs up to 1 MB from the start (no slow growth from short ones), so that a path costing
# the square of the input shows: at that size it takes minutes, far past the 10 s an input
# may take in this unoptimised, instrumented build.
"$1/fuzz/fuzz_jobfile" "$work" -max_total_time="$2" -max_len=1048576 -len_control=0 -timeout=10 \
    -rss_limit_mb=4096 -print_final_stats=1
