#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copying a job's archive to a remote: the generated mixed set (bench/engine/mixed-set.sh)
# backed up by corvalent-run with --copy-to, against the same run with --no-copy followed by a
# bare `rclone copyto` of the archive it wrote, to the same rclone SFTP server on 127.0.0.1.
# Both build on the job's previous archive with nothing changed, so packing costs little and
# the same on both sides, and both keep the newest archive only (the runner at the remote too).
# Target: runner/baseline <= 1.1.
# Usage: bench/run-remote.sh [RUNS] [SCALE]  (SCALE 1 is the whole 330 MB set; 0.2 for a busy
# machine).
set -euo pipefail
source "$(dirname "$0")/engine/common.sh"
source "$(dirname "$0")/engine/mixed-set.sh"
runs=${1:-5}
scale=${2:-0.2}
command -v rclone >/dev/null || { echo "rclone is missing (apt-get install rclone)" >&2; exit 1; }

work=$(mktemp -d)
server_pid=
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
make_mixed_set "$work/home" "$scale"

mkdir -p "$work/served"
rclone serve sftp "$work/served" --addr 127.0.0.1:0 --user bench --pass bench --config /dev/null \
    >"$work/server.log" 2>&1 &
server_pid=$!
port=
for _ in $(seq 300); do
    port=$(grep -o 'listening on 127.0.0.1:[0-9]*' "$work/server.log" | cut -d: -f2) && [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { cat "$work/server.log" >&2; exit 1; }
export RCLONE_CONFIG=$work/rclone.conf
printf '[offsite]\ntype = sftp\nhost = 127.0.0.1\nport = %s\nuser = bench\npass = %s\nshell_type = none\n' \
    "$port" "$(rclone obscure bench)" >"$RCLONE_CONFIG"

{ printf '[WARNING]\r\nIMPORTANT=x\r\n\r\n'; job_section 1 home "$work/out" "$work/home"; } >"$work/jobs.zal"
mkdir -p "$work/out"
# The first archive, which every measured run builds on.
"$runner" --keep 1 --no-copy "$work/jobs.zal" >/dev/null
echo "set: $(du -sm "$work/home" | cut -f1) MB in $(find "$work/home" -type f | wc -l) files," \
    "archive $(du -m "$work"/out/*.zip | cut -f1) MB; load: $(cut -d' ' -f1-3 /proc/loadavg)"

baseline="$runner --keep 1 --no-copy $work/jobs.zal >/dev/null && archive=\$(ls -t $work/out/*.zip | head -1) &&"
baseline+=" rclone copyto \"\$archive\" offsite:plain/\$(basename \"\$archive\") && rclone delete offsite:plain --min-age 0s --exclude \"\$(basename \"\$archive\")\""
hyperfine --warmup 1 --runs "$runs" --export-json "$work/remote.json" \
    -n runner "$runner --keep 1 --copy-to offsite:copies $work/jobs.zal >/dev/null" \
    -n baseline "$baseline"
print_ratio "$work/remote.json"
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
