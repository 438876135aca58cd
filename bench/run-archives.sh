#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reading archives against bsdtar and unzip on the same files, with hyperfine (medians):
#   - listing a 100,000-entry archive (bench_archives list, libarchive as the window and the
#     runner read it) against bsdtar -tf and unzip -l;
#   - restoring it and the mixed home set's archive (bench/engine/mixed-set.sh) with
#     corvalent-run --restore against bsdtar -xf;
#   - checking each with corvalent-run --check against unzip -tq;
#   - the window's entry tree on the 100,000 entries: time to open and peak memory.
# Both archives are written by corvalent-run itself, each the one archive of a job.
# Targets: listing at most 1.5 x the faster peer; restoring and checking at most 1.1 x their
# peer; the entry tree under 1 s and under 50 MB.
# Usage: bench/run-archives.sh [RUNS] [SCALE]   (RUNS 10; SCALE of the mixed set 1, about 330
# MB; 0.2 for a busy machine. BUILD_DIR: a build folder with the GUI and the benchmarks.)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
if [ ! -x "$build/bench/archives/bench_archives" ]; then
    "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DCORVALENT_BUILD_TESTS=OFF \
        -DCORVALENT_BUILD_GUI=ON >/dev/null
fi
for tool in hyperfine bsdtar unzip zip; do
    command -v $tool >/dev/null || { echo "$tool is missing (scripts/debian-packages.txt)" >&2; exit 1; }
done
source "$root/bench/engine/common.sh"
source "$root/bench/engine/mixed-set.sh"
runs=${1:-10}
scale=${2:-1}
bench=$build/bench/archives/bench_archives
work=$(mktemp -d /tmp/corvalent-bench-archives.XXXXXX)
trap 'rm -rf "$work"' EXIT
# Check results go to a state folder of the benchmark's own.
export XDG_STATE_HOME=$work/state

# 100,000 small files in 200 folders.
make_many_small_files "$work/many"
make_mixed_set "$work/home" "$scale"
echo "mixed set: $(du -sm "$work/home" | cut -f1) MB in $(find "$work/home" -type f | wc -l) files"

# archive NAME: packs $work/NAME with a job of that caption into $work/NAME-archive and prints
# the archive's path; the job file is $work/NAME.zal.
archive() {
    job_section 1 "$1" "$work/$1-archive" "$work/$1" >"$work/$1.zal"
    mkdir -p "$work/$1-archive"
    "$runner" "$work/$1.zal" >/dev/null
    rm -rf "${work:?}/$1"
    ls "$work/$1-archive/$1"_*.zip
}
many=$(archive many)
home=$(archive home)

# ratio JSON: the first command's median over the fastest of the others.
ratio() {
    python3 - "$1" "$(cut -d' ' -f1-3 /proc/loadavg)" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
ours, peers = results[0], results[1:]
best = min(peers, key=lambda r: r["median"])
for r in results:
    print(f"median {r['median']:.3f} s  {r['command']}")
print(f"ratio to the fastest peer: {ours['median'] / best['median']:.2f}  (load {sys.argv[2]})")
PY
}

echo "== listing 100,000 entries"
hyperfine --warmup 2 --runs "$runs" --export-json "$work/list.json" \
    "'$bench' list '$many' >/dev/null" "bsdtar -tf '$many' >/dev/null" "unzip -l '$many' >/dev/null"
ratio "$work/list.json"

# restore_and_check NAME ARCHIVE
restore_and_check() {
    echo "== restoring $1 ($(du -m "$2" | cut -f1) MB)"
    hyperfine --warmup 1 --runs "$runs" --export-json "$work/restore.json" \
        --prepare "rm -rf '$work/out' && mkdir '$work/out'" \
        "'$runner' --restore '$2' '$work/out' >/dev/null" "bsdtar -xf '$2' -C '$work/out'"
    ratio "$work/restore.json"
    echo "== checking $1"
    hyperfine --warmup 1 --runs "$runs" --export-json "$work/check.json" \
        "'$runner' --check '$work/$1.zal' >/dev/null" "unzip -tq '$2' >/dev/null"
    ratio "$work/check.json"
}
restore_and_check many "$many"
restore_and_check home "$home"

echo "== the window's entry tree"
QT_QPA_PLATFORM=offscreen "$bench" model "$many"
