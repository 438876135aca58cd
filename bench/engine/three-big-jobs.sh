#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Three jobs over a generated ~200 MB mixed data set (text, incompressible data, 20,000 small
# files): corvalent-run against the same three zip commands started in parallel by a shell,
# in one hyperfine run. The data set is made once and kept in DATA_DIR.
# Usage: bench/engine/three-big-jobs.sh [RUNS]   (BUILD_DIR=..., DATA_DIR=... to override)
set -euo pipefail
source "$(dirname "$0")/common.sh"
runs=${1:-3}
data=${DATA_DIR:-/tmp/corvalent-bench-data}
if [ ! -e "$data/.complete" ]; then
    rm -rf "$data"
    mkdir -p "$data/text" "$data/random" "$data/small"
    python3 - "$data" <<'PY'
import os, random, sys
data = sys.argv[1]
rng = random.Random(7)
words = [''.join(rng.choice('abcdefghijklmnopqrstuvwxyz') for _ in range(rng.randint(2, 10))) for _ in range(5000)]
for n in range(8):  # 8 x 10 MB of text
    with open(f"{data}/text/t{n}.txt", "w") as f:
        written = 0
        while written < 10 * 1024 * 1024:
            line = ' '.join(rng.choice(words) for _ in range(12)) + '\n'
            f.write(line)
            written += len(line)
for n in range(20000):  # 20,000 files of 200 B to 1.8 kB
    d = f"{data}/small/d{n // 500}"
    os.makedirs(d, exist_ok=True)
    with open(f"{d}/s{n}.txt", "w") as f:
        f.write(' '.join(rng.choice(words) for _ in range(rng.randint(30, 250))))
PY
    for n in $(seq 0 9); do  # 10 x 10 MB incompressible
        head -c 10485760 /dev/urandom >"$data/random/r$n.bin"
    done
    touch "$data/.complete"
fi
echo "data set: $(du -sh --exclude=.complete "$data" | cut -f1) in $data"
out=$(mktemp -d /tmp/corvalent-bench-out.XXXXXX)
trap 'rm -rf "$out"' EXIT
{
    job_section 1 Text "$out" "$data/text"
    job_section 2 Random "$out" "$data/random"
    job_section 3 Small "$out" "$data/small"
} >"$out.zal"
trap 'rm -rf "$out" "$out.zal"' EXIT
zip=$build/bin/zip.exe
baseline="'$zip' $zip_switches '$out/Text_b.zip' -- '$data/text' >/dev/null & \
'$zip' $zip_switches '$out/Random_b.zip' -- '$data/random' >/dev/null & \
'$zip' $zip_switches '$out/Small_b.zip' -- '$data/small' >/dev/null & wait"
hyperfine --warmup 1 --runs "$runs" --prepare "rm -rf '$out' && mkdir '$out'" \
    --export-json "$out.json" \
    "'$runner' --jobs 3 '$out.zal'" \
    "$baseline"
print_ratio "$out.json"
rm -f "$out.json"
