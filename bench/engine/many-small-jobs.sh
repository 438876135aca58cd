#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# COUNT jobs (1,000) of one tiny file each: corvalent-run --jobs 3 against xargs -P3 running
# the same zip commands (same switches, same archive folder), in one hyperfine run.
# Usage: bench/engine/many-small-jobs.sh [RUNS] [COUNT]   (BUILD_DIR=... to use another build)
set -euo pipefail
source "$(dirname "$0")/common.sh"
runs=${1:-10}
count=${2:-1000}
work=$(mktemp -d /tmp/corvalent-bench-jobs.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/src" "$work/out"
: >"$work/jobs.zal"
: >"$work/baseline.args"
for i in $(seq 1 "$count"); do
    echo "file $i" >"$work/src/f$i.txt"
    job_section "$i" "Job$i" "$work/out" "$work/src/f$i.txt" >>"$work/jobs.zal"
    # The runner gives zip: SWITCHES ARCHIVE -- ITEM.
    printf '%s\n%s\n%s\n' "$work/out/Job${i}_base.zip" "--" "$work/src/f$i.txt" >>"$work/baseline.args"
done
hyperfine --warmup 1 --runs "$runs" --prepare "rm -rf '$work/out' && mkdir '$work/out'" \
    --export-json "$work/result.json" \
    "'$runner' --jobs 3 '$work/jobs.zal'" \
    "xargs -P3 -n3 -d '\n' '$build/bin/zip.exe' $zip_switches <'$work/baseline.args'"
print_ratio "$work/result.json"
