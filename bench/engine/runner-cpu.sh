#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The runner's own CPU time (user + system of corvalent-run itself, its zips not counted)
# beside the zips' and the wall time, in three cases:
#   three   the three jobs of three-big-jobs.sh (~200 MB, 20,000 small files among them);
#   many    one job over 100,000 small files;
#   single  1,000 jobs of one small file each, --jobs 3.
# The times are read from /proc/PID/stat once the runner has ended and before it is reaped
# (utime, stime against cutime, cstime). Medians of RUNS (3). On a shared machine these
# figures move far less than wall times do.
# Usage: bench/engine/runner-cpu.sh [RUNS]   (BUILD_DIR=..., DATA_DIR=... to override)
set -euo pipefail
source "$(dirname "$0")/common.sh"
runs=${1:-3}
data=${DATA_DIR:-/tmp/corvalent-bench-data}
[ -e "$data/.complete" ] || { echo "run three-big-jobs.sh once first: it makes $data" >&2; exit 1; }
work=$(mktemp -d /tmp/corvalent-bench-cpu.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/out" "$work/one"
make_many_small_files "$work/many"
{
    job_section 1 Text "$work/out" "$data/text"
    job_section 2 Random "$work/out" "$data/random"
    job_section 3 Small "$work/out" "$data/small"
} >"$work/three.zal"
job_section 1 Many "$work/out" "$work/many" >"$work/many.zal"
: >"$work/single.zal"
for i in $(seq 1 1000); do
    echo "file $i" >"$work/one/f$i.txt"
    job_section "$i" "Job$i" "$work/out" "$work/one/f$i.txt" >>"$work/single.zal"
done

# measure JOBFILE: "OWN CHILDREN WALL" in seconds, for one run into an empty folder.
measure() {
    rm -rf "$work/out" && mkdir "$work/out"
    python3 - "$runner" --jobs 3 "$1" <<'PY'
import os, subprocess, sys, time
ticks = os.sysconf("SC_CLK_TCK")
start = time.monotonic()
process = subprocess.Popen(sys.argv[1:], stdout=subprocess.DEVNULL)
# Ended but not reaped: its own times and its children's are final and still readable.
os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOWAIT)
wall = time.monotonic() - start
fields = open(f"/proc/{process.pid}/stat").read().rsplit(")", 1)[1].split()
utime, stime, cutime, cstime = (int(f) / ticks for f in fields[11:15])
if process.wait() != 0:
    sys.exit(f"the run failed ({process.returncode})")
print(f"{utime + stime:.3f} {cutime + cstime:.3f} {wall:.3f}")
PY
}

for case in three many single; do
    : >"$work/results"
    for _ in $(seq "$runs"); do
        measure "$work/$case.zal" >>"$work/results"
    done
    python3 - "$case" "$work/results" "$(cut -d' ' -f1-3 /proc/loadavg)" <<'PY'
import statistics, sys
rows = [[float(x) for x in line.split()] for line in open(sys.argv[2])]
own, children, wall = (statistics.median(column) for column in zip(*rows))
print(f"{sys.argv[1]:7s} runner {own:6.2f} s CPU   zips {children:6.2f} s CPU   wall {wall:6.2f} s"
      f"   (medians of {len(rows)}; load {sys.argv[3]})")
PY
done
