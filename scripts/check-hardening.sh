#!/usr/bin/env bash
# check-hardening.sh PROGRAM...: fails unless each program was built hardened: a
# position-independent executable, relocations read-only and bound at start (full RELRO),
# the stack protector and _FORTIFY_SOURCE's checked libc calls. Reads the ELF headers only,
# so it works on stripped programs.
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for program in "$@"; do
    [ -f "$program" ] || fail "$program is missing"
    header=$(readelf -hW "$program")
    dynamic=$(readelf -dW "$program")
    segments=$(readelf -lW "$program")
    symbols=$(readelf --dyn-syms -W "$program")
    grep -q 'Type: *DYN' <<<"$header" && grep -q 'FLAGS_1.*PIE' <<<"$dynamic" \
        || fail "$program is not a position-independent executable"
    grep -q 'GNU_RELRO' <<<"$segments" || fail "$program has no read-only relocations (RELRO)"
    grep -Eq 'BIND_NOW|FLAGS_1.* NOW' <<<"$dynamic" || fail "$program does not bind at start (-z now)"
    grep -q ' __stack_chk_fail' <<<"$symbols" || fail "$program has no stack protector"
    checked=$(grep -Eo ' __[a-z0-9_]+_chk(@[^ ]*)?$' <<<"$symbols" | grep -v __stack_chk_fail | sed 's/@.*//' | sort -u | tr -d ' ' | tr '\n' ' ')
    [ -n "$checked" ] || fail "$program calls no checked libc functions (_FORTIFY_SOURCE)"
    echo "$program: PIE, full RELRO, stack protector, checked calls: $checked"
done
