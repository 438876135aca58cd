#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packing a generated mixed set (bench/engine/mixed-set.sh) with corvalent-run, in one run:
#  1. files that are already compressed stored as they are (-n, the default) against
#     compressing everything: time ratio <= 0.65 and archive size ratio <= 1.01;
#  2. beside what a user would pick instead: restic and borg (Debian's, first backup into an
#     empty repository) against Corvalent at Normal and at Fastest, storing compressed files.
# restic and borgbackup are installed here from Debian's archive when missing (never by CI).
# Usage: bench/run-store-compressed.sh [RUNS]  (each figure is the median of RUNS runs, 3)
set -euo pipefail
source "$(dirname "$0")/engine/common.sh"
source "$(dirname "$0")/engine/mixed-set.sh"
runs=${1:-3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
make_mixed_set "$work/home"
echo "set: $(du -sm "$work/home" | cut -f1) MB in $(find "$work/home" -type f | wc -l) files"

# A program directory of its own, so that its Corvalent.ini is the one read.
program=$work/program
mkdir -p "$program"
cp "$runner" "$program/corvalent-run"
ln -s "$(readlink -f "$build/bin/zip.exe")" "$program/zip.exe"
{ printf '[WARNING]\r\nIMPORTANT=x\r\n\r\n'; job_section 1 home "$work/out" "$work/home"; } >"$work/jobs.zal"

# median_of COMMAND...: runs it $runs times after clearing the output; prints "SECONDS BYTES".
median_of() {
    local times=() size=0
    for _ in $(seq "$runs"); do
        rm -rf "$work/out" "$work/repo" && mkdir -p "$work/out"
        local start end
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        end=$(date +%s.%N)
        times+=("$(awk -v a="$start" -v b="$end" 'BEGIN {print b - a}')")
        # Only one of the two exists, which du reports as a failure.
        size=$({ du -sb "$work/out" "$work/repo" 2>/dev/null || true; } | awk '{s += $1} END {print s}')
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v size="$size" '{t[NR] = $1} END {print t[int((NR + 1) / 2)], size}'
}

corvalent() {
    printf '[General]\r\n%b' "$1" >"$program/Corvalent.ini"
    shift
    median_of "$program/corvalent-run" "$@" "$work/jobs.zal"
}

read -r stored_time stored_size < <(corvalent '')
read -r plain_time plain_size < <(corvalent 'StoreCompressed=0\r\n')
read -r fastest_time fastest_size < <(corvalent '' --level 1)

missing=()
command -v restic >/dev/null || missing+=(restic)
command -v borg >/dev/null || missing+=(borgbackup)
if [ ${#missing[@]} -gt 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi
export RESTIC_PASSWORD=bench BORG_PASSPHRASE=bench BORG_UNKNOWN_UNENCRYPTED_REPO_ACCESS_IS_OK=yes
restic_backup() { restic init -q --repo "$work/repo" && restic backup -q --repo "$work/repo" "$work/home"; }
borg_backup() { borg init -e none "$work/repo" && borg create --compression lz4 "$work/repo::first" "$work/home"; }
read -r restic_time restic_size < <(median_of restic_backup)
read -r borg_time borg_size < <(median_of borg_backup)

python3 - "$stored_time" "$stored_size" "$plain_time" "$plain_size" "$fastest_time" "$fastest_size" \
    "$restic_time" "$restic_size" "$borg_time" "$borg_size" "$(restic version | cut -d' ' -f2)" \
    "$(borg --version | cut -d' ' -f2)" <<'PY'
import sys
a = sys.argv[1:]
rows = [
    ("Corvalent, everything compressed (Normal)", a[2], a[3]),
    ("Corvalent, compressed files stored (Normal)", a[0], a[1]),
    ("Corvalent, compressed files stored, Fastest", a[4], a[5]),
    (f"restic {a[10]} (first backup)", a[6], a[7]),
    (f"borg {a[11]} lz4 (first backup)", a[8], a[9]),
]
for name, t, s in rows:
    print(f"{name:48s} {float(t):7.2f} s {int(s) / 1e6:8.1f} MB")
time_ratio = float(a[0]) / float(a[2])
size_ratio = int(a[1]) / int(a[3])
print(f"stored/compressed: time {time_ratio:.3f} (target <= 0.65), size {size_ratio:.4f} (target <= 1.01)")
fastest = float(a[4])
print(f"Fastest against restic {fastest / float(a[6]):.3f}, against borg {fastest / float(a[8]):.3f} (time; < 1 is ahead)")
ok = time_ratio <= 0.65 and size_ratio <= 1.01
print("TARGETS MET" if ok else "TARGETS MISSED")
sys.exit(0 if ok else 1)
PY
