#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-manual.sh RENDERER MANUAL.md: renders the manual twice with the same SOURCE_DATE_EPOCH
# and compares the two PDFs byte for byte; checks the creation date and that every heading
# of the Markdown file is a bookmark.
set -euo pipefail
renderer=$1
manual=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

export QT_QPA_PLATFORM=offscreen SOURCE_DATE_EPOCH=1765000000
"$renderer" "$manual" "$work/first.pdf"
# Another time zone and a later clock change nothing.
TZ=America/New_York "$renderer" "$manual" "$work/second.pdf"
cmp "$work/first.pdf" "$work/second.pdf" || fail "two renders differ"
grep -aq '^/CreationDate (D:20251206054640Z)$' "$work/first.pdf" || fail "creation date is not SOURCE_DATE_EPOCH"
grep -aq '^/PageMode /UseOutlines$' "$work/first.pdf" || fail "the viewer is not told to show the bookmarks"
headings=0
while IFS= read -r heading; do
    title=$(sed -e 's/^#* *//' -e 's/\\/\\\\/g' -e 's/(/\\(/g' -e 's/)/\\)/g' <<<"$heading")
    grep -aqxF "/Title ($title)" "$work/first.pdf" || fail "no bookmark for \"$heading\""
    headings=$((headings + 1))
done < <(grep -E '^#{1,6} ' "$manual")
[ "$headings" -gt 5 ] || fail "only $headings headings found in $manual"
[ "$(grep -ac '^/Title (' "$work/first.pdf")" -eq $((headings + 1)) ] \
    || fail "bookmarks and headings differ in number"
echo "manual: $headings bookmarks, two renders identical ($(stat -c %s "$work/first.pdf") bytes)"
