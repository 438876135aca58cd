#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-hardening.sh PROGRAM...: fails unless each program was built hardened: a
# position-independent executable, relocations read-only and bound at start (full RELRO) and
# the stack protector. Reads the ELF headers only, so it works on stripped programs.
# _FORTIFY_SOURCE leaves no mark of its own: it turns a libc call into its checked __*_chk
# form only where the compiler knows the buffer's size and cannot prove the call in bounds.
# In these programs each call is either proven or has a buffer of a size known only at run
# time (Qt's), so there may be none. The checked calls found are listed; none is no failure.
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
    checked=$(grep -Eo ' __[a-z0-9_]+_chk(@[^ ]*)?$' <<<"$symbols" | grep -v __stack_chk_fail | sed 's/@.*//' \
        | sort -u | tr -d ' ' | tr '\n' ' ' || true)
    echo "$program: PIE, full RELRO, stack protector; checked libc calls: ${checked:-none}"
done
