#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reading archives against bsdtar and unzip on the same files, with hyperfine (medians):
# listing a 100,000-entry archive (bsdtar -tf, unzip -l), restoring it (bsdtar -xf) and
# checking it (unzip -tq); then the window's entry tree on it: time and peak memory.
# With MIXED=1 the restore and the check run on the mixed home set's archive as well (about
# 330 MB; minutes to make).
# Usage: bench/run-archives.sh [RUNS]   (BUILD_DIR: a build folder with the GUI and benchmarks)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
if [ ! -x "$build/bench/archives/bench_archives" ]; then
    "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DCORVALENT_BUILD_TESTS=OFF >/dev/null
fi
for tool in hyperfine bsdtar unzip zip; do
    command -v $tool >/dev/null || { echo "$tool is missing (scripts/debian-packages.txt)" >&2; exit 1; }
done
source "$root/bench/engine/mixed-set.sh"
runs=${1:-10}
bench=$build/bench/archives/bench_archives
runner=$build/bin/corvalent-run
work=$(mktemp -d /tmp/corvalent-bench-archives.XXXXXX)
trap 'rm -rf "$work"' EXIT

# 100,000 small files in 200 folders, packed by Info-ZIP zip.
python3 - "$work/many" <<'PY'
import os, sys
root = sys.argv[1]
for d in range(200):
    os.makedirs(f"{root}/folder{d:03d}")
    for f in range(500):
        with open(f"{root}/folder{d:03d}/file{f:03d}.txt", "w") as out:
            out.write(f"{d} {f}\n" * (f % 7 + 1))
PY
(cd "$work/many" && zip -rqy "$work/many.zip" .)
rm -rf "$work/many"

# ratio JSON: the first command's median over the fastest of the others.
ratio() {
    python3 - "$1" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
ours, peers = results[0], results[1:]
best = min(peers, key=lambda r: r["median"])
for r in results:
    print(f"median {r['median']:.3f} s  {r['command']}")
print(f"ratio to the fastest peer: {ours['median'] / best['median']:.2f}")
PY
}

echo "== listing 100,000 entries"
hyperfine --warmup 2 --runs "$runs" --export-json "$work/list.json" \
    "'$bench' list '$work/many.zip' >/dev/null" "bsdtar -tf '$work/many.zip' >/dev/null" \
    "unzip -l '$work/many.zip' >/dev/null"
ratio "$work/list.json"

restore_and_check() {
    echo "== restoring $1"
    hyperfine --warmup 1 --runs "$runs" --export-json "$work/restore.json" \
        --prepare "rm -rf '$work/out' && mkdir '$work/out'" \
        "'$runner' --restore '$1' '$work/out' >/dev/null" "bsdtar -xf '$1' -C '$work/out'"
    ratio "$work/restore.json"
    echo "== checking $1"
    hyperfine --warmup 1 --runs "$runs" --export-json "$work/check.json" \
        "'$bench' check '$1'" "unzip -tq '$1' >/dev/null"
    ratio "$work/check.json"
}
restore_and_check "$work/many.zip"
if [ "${MIXED:-0}" = 1 ]; then
    make_mixed_set "$work/mixed"
    (cd "$work/mixed" && zip -rqy "$work/mixed.zip" .)
    rm -rf "$work/mixed"
    restore_and_check "$work/mixed.zip"
fi

echo "== the window's entry tree"
QT_QPA_PLATFORM=offscreen "$bench" model "$work/many.zip"
