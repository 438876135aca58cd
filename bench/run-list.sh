#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# corvalent-run --list on the 20,000-node job file as a whole process, against Python's
# configparser merely parsing the same file as a whole process, in one hyperfine run.
# Usage: bench/run-list.sh [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DCORVALENT_BUILD_TESTS=OFF -DCORVALENT_BUILD_GUI=OFF >/dev/null
source "$root/bench/engine/common.sh"
work=$(mktemp -d /tmp/corvalent-bench-list.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/bench/jobfile/bench_jobfile" --write "$work/large.zal"
cat >"$work/parse.py" <<'PY'
import configparser, sys
parser = configparser.ConfigParser(interpolation=None, strict=False)
parser.read_string(open(sys.argv[1], encoding='utf-8').read())
PY
hyperfine --warmup 2 --runs "${1:-20}" --export-json "$work/result.json" \
    "'$build/bin/corvalent-run' --list '$work/large.zal' >/dev/null" \
    "python3 '$work/parse.py' '$work/large.zal'"
print_ratio "$work/result.json"
