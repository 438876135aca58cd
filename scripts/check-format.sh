#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, listing the files, when a C++ source of the project differs from what clang-format makes of it.
# Fails as clearly where it cannot check: the project's sources are the files git tracks, so
# outside a git checkout (an unpacked archive) there is nothing it could honestly pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed: the formatting cannot be checked" >&2; exit 1; }
[ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$root" ] \
    || { echo "$root is not a git checkout: the formatting cannot be checked (git names the sources)" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -ne 0 ] || { echo "git lists no C++ sources in $root: the formatting cannot be checked" >&2; exit 1; }
unformatted=()
for file in "${files[@]}"; do
    clang-format --style=file "$file" | cmp -s - "$file" || unformatted+=("$file")
done
if [ ${#unformatted[@]} -ne 0 ]; then
    echo "These files are not formatted with clang-format (run: clang-format -i FILE):" >&2
    printf '    %s\n' "${unformatted[@]}" >&2
    exit 1
fi
echo "formatting OK: ${#files[@]} files"
