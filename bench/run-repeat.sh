#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Repeat backups of a generated mixed home (bench/engine/mixed-set.sh), side by side for
# Corvalent (corvalent-run, each run building on the job's previous archive), borg (lz4) and
# restic, each into a repository of its own:
#   full      the first backup, every file read;
#   same      a repeat with nothing changed;
#   1%        a repeat after 1% of the files changed (grown), 1% added and 1% removed;
#   10%       the same with 10%, after the 1% step.
# Each figure is the median of RUNS rounds (3), each round from the pristine set. Prints time
# and bytes added per step for each tool, and Corvalent's ratios.
# Targets: same <= 0.1 of full and faster than borg's and restic's same; 1% <= 0.15 of full.
# Usage: bench/run-repeat.sh [RUNS] [SCALE]  (SCALE 1 is the whole 330 MB set; 0.2 for a busy
# machine). restic and borgbackup are installed from Debian's archive when missing.
set -euo pipefail
source "$(dirname "$0")/engine/common.sh"
source "$(dirname "$0")/engine/mixed-set.sh"
runs=${1:-3}
scale=${2:-1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_mixed_set "$work/pristine" "$scale"
echo "set: $(du -sm "$work/pristine" | cut -f1) MB in $(find "$work/pristine" -type f | wc -l) files; load: $(cut -d' ' -f1-3 /proc/loadavg)"

missing=()
command -v restic >/dev/null || missing+=(restic)
command -v borg >/dev/null || missing+=(borgbackup)
if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
export RESTIC_PASSWORD=bench BORG_PASSPHRASE=bench BORG_UNKNOWN_UNENCRYPTED_REPO_ACCESS_IS_OK=yes

program=$work/program
mkdir -p "$program"
cp "$runner" "$program/corvalent-run"
ln -s "$(readlink -f "$build/bin/zip.exe")" "$program/zip.exe"
printf '[General]\r\n' >"$program/Corvalent.ini"
{ printf '[WARNING]\r\nIMPORTANT=x\r\n\r\n'; job_section 1 home "$work/repo" "$work/home"; } >"$work/jobs.zal"

# change PERCENT SEED: grows PERCENT% of the files, adds as many and removes as many.
change() {
    python3 - "$work/home" "$1" "$2" <<'PY'
import os, random, sys
root, percent, seed = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
files = sorted(os.path.join(d, f) for d, _, fs in os.walk(root) for f in fs)
rng = random.Random(seed)
n = max(1, round(len(files) * percent / 100))
picked = rng.sample(files, 2 * n)
for path in picked[:n]:
    with open(path, "ab") as f:
        f.write(b"changed\n" * 64)
for path in picked[n:]:
    os.remove(path)
for i in range(n):
    path = os.path.join(root, "new", f"s{seed}", f"f{i}.txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(rng.randbytes(2000).hex().encode())
PY
}

backup() {
    case $1 in
    corvalent) "$program/corvalent-run" "$work/jobs.zal" ;;
    borg) borg create --compression lz4 "$work/repo::$2" "$work/home" ;;
    restic) restic backup -q --repo "$work/repo" "$work/home" ;;
    esac
}

init_repository() {
    rm -rf "$work/repo"
    case $1 in
    corvalent) mkdir -p "$work/repo" ;;
    borg) borg init -e none "$work/repo" >/dev/null ;;
    restic) restic init -q --repo "$work/repo" >/dev/null ;;
    esac
}

# One round of one tool: "STEP SECONDS BYTES_ADDED" per step.
round() {
    local tool=$1 step start end before after
    rm -rf "$work/home"
    cp -a "$work/pristine" "$work/home"
    init_repository "$tool"
    for step in full same 1% 10%; do
        case $step in
        1%) change 1 1 ;;
        10%) change 10 2 ;;
        esac
        sync
        before=$(du -sb "$work/repo" | cut -f1)
        start=$(date +%s.%N)
        backup "$tool" "s${step%\%}" >/dev/null 2>&1 || { echo "$tool $step failed" >&2; exit 1; }
        end=$(date +%s.%N)
        after=$(du -sb "$work/repo" | cut -f1)
        echo "$step $(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}') $((after - before))"
    done
}

results=$work/results
: >"$results"
for tool in corvalent borg restic; do
    for _ in $(seq "$runs"); do
        round "$tool" | sed "s/^/$tool /" >>"$results"
    done
done

python3 - "$results" "$(borg --version | cut -d' ' -f2)" "$(restic version | cut -d' ' -f2)" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
steps = ["full", "same", "1%", "10%"]
tools = {"corvalent": "Corvalent", "borg": f"borg {sys.argv[2]} lz4", "restic": f"restic {sys.argv[3]}"}
median = {}
for tool in tools:
    for step in steps:
        times = [float(r[2]) for r in rows if r[0] == tool and r[1] == step]
        sizes = [int(r[3]) for r in rows if r[0] == tool and r[1] == step]
        median[tool, step] = (statistics.median(times), statistics.median(sizes))
print(f"{'':22s}" + "".join(f"{s:>22s}" for s in steps))
for tool, name in tools.items():
    print(f"{name:22s}" + "".join(f"{median[tool, s][0]:9.2f} s {median[tool, s][1] / 1e6:8.1f} MB" for s in steps))
c = {s: median["corvalent", s][0] for s in steps}
print(f"Corvalent same/full {c['same'] / c['full']:.3f} (target <= 0.1), 1%/full {c['1%'] / c['full']:.3f} "
      f"(target <= 0.15), 10%/full {c['10%'] / c['full']:.3f}")
for tool in ("borg", "restic"):
    print("Corvalent/" + tool + " " + ", ".join(f"{s} {c[s] / median[tool, s][0]:.2f}" for s in steps))
PY
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
