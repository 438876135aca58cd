#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One small job into a destination crowded with 100,000 foreign entries (folders named like
# staging folders of other machines and of this one, and plain files) against the same job
# into an empty destination: the time (hyperfine, medians) and the runner's peak memory that
# the look for stale staging folders adds. Target: under 0.5 s and 30 MB for the crowd.
# Usage: bench/engine/crowded-destination.sh [RUNS] [ENTRIES]   (BUILD_DIR=... for another build)
set -euo pipefail
source "$(dirname "$0")/common.sh"
runs=${1:-10}
entries=${2:-100000}
work=$(mktemp -d /tmp/corvalent-bench-crowd.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/crowd" "$work/empty"
echo "small" >"$work/f.txt"
python3 - "$work/crowd" "$entries" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
machine = open("/etc/machine-id").read().strip() if os.path.exists("/etc/machine-id") else "unknown"
namespace = os.stat("/proc/self/ns/pid").st_ino
for i in range(count):
    kind = i % 4
    if kind == 0:    # another machine's staging folder
        os.mkdir(f"{folder}/.corvalent-staging-{i:032x}-1-{i}-abcdefghijkl")
    elif kind == 1:  # this machine's, of a process that is still running (pid 1)
        os.mkdir(f"{folder}/.corvalent-staging-{machine}-{namespace}-1-{i:012d}")
    elif kind == 2:
        os.mkdir(f"{folder}/folder{i}")
    else:
        open(f"{folder}/file{i}.txt", "w").close()
PY
job_section 1 Small "$work/crowd" "$work/f.txt" >"$work/crowd.zal"
job_section 1 Small "$work/empty" "$work/f.txt" >"$work/empty.zal"
clean="rm -f '$work'/crowd/Small_*.zip '$work'/empty/Small_*.zip"
hyperfine --warmup 1 --runs "$runs" --prepare "$clean" --export-json "$work/result.json" \
    "'$runner' '$work/crowd.zal'" "'$runner' '$work/empty.zal'"
print_ratio "$work/result.json"
for kind in crowd empty; do
    eval "$clean"
    /usr/bin/time -f "$kind: peak memory %M KB, %e s" "$runner" "$work/$kind.zal" >/dev/null
done
