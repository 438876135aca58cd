# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the engine benchmarks: finds (or builds) an optimised corvalent-run, writes job
# files and prints hyperfine's ratio of the runner to the baseline.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${BUILD_DIR:-$root/build-bench}
runner=$build/bin/corvalent-run
if [ ! -x "$runner" ] || [ ! -e "$build/bin/zip.exe" ]; then
    "$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=Release -DCORVALENT_BUILD_TESTS=OFF \
        -DCORVALENT_BUILD_GUI=OFF >/dev/null
fi
command -v hyperfine >/dev/null || { echo "hyperfine is missing (apt-get install hyperfine)" >&2; exit 1; }

# The switches corvalent-run gives zip before the archive name, as its dry run shows them
# with the default settings; the baselines use the same.
zip_switches=$(
    probe=$(mktemp -d)
    printf '[1]\r\nCaption=Probe\r\nChecked=1\r\nNodeType=1\r\nDestinationDirectory=%s\r\nItemsToPack="%s"|\r\n' \
        "$probe" "$probe" >"$probe/probe.zal"
    "$runner" --dry-run "$probe/probe.zal" | python3 -c '
import shlex, sys
# The first line that runs zip: the dry run starts with "umask 077", and comments begin "#".
line = next(l for l in sys.stdin if not l.startswith(("umask ", "#")))
words = shlex.split(line)
print(" ".join(shlex.quote(w) for w in words[1:] if not w.endswith(".zip")).split(" -- ")[0])'
    rm -rf "$probe"
)

# job_section NUMBER CAPTION DESTINATION ITEM: one checked top-level job of a job file.
job_section() {
    printf '[%s]\r\nCaption=%s\r\nChecked=1\r\nNodeType=1\r\nDestinationDirectory=%s\r\nItemsToPack="%s"|\r\nExcludeFileList=\r\n\r\n' \
        "$1" "$2" "$3" "$4"
}

# print_ratio JSON: median time of the first command over the second's, from hyperfine's export.
print_ratio() {
    python3 - "$1" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
runner, baseline = results[0], results[1]
print(f"runner   median {runner['median']:.3f} s  ({runner['command']})")
print(f"baseline median {baseline['median']:.3f} s  ({baseline['command']})")
print(f"ratio runner/baseline (medians): {runner['median'] / baseline['median']:.3f}")
PY
}

# make_many_small_files DIR: 100,000 small text files in 200 folders under DIR.
make_many_small_files() {
    python3 - "$1" <<'PY'
import os, sys
root = sys.argv[1]
for d in range(200):
    os.makedirs(f"{root}/folder{d:03d}")
    for f in range(500):
        with open(f"{root}/folder{d:03d}/file{f:03d}.txt", "w") as out:
            out.write(f"{d} {f}\n" * (f % 7 + 1))
PY
}
