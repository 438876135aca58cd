#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# update-translations.sh [--check]
# Brings translations/*.ts in step with the texts in src/: new texts are added as unfinished,
# texts no longer in the code are dropped. Translate the new ones (Qt Linguist, or the file
# itself) before committing.
# --check changes nothing: it fails when a .ts file is not in step with the code, or when the
# German or French one has a text without a finished translation. The English one translates
# only the texts whose wording it mends (and the plural forms).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
lupdate=${LUPDATE:-$(command -v lupdate || echo /usr/lib/qt6/bin/lupdate)}
languages="de fr en"
complete="de fr"

update() {
    # $1: the folder whose .ts files are brought in step.
    local files=()
    for language in $languages; do files+=("$1/corvalent_$language.ts"); done
    "$lupdate" -silent -no-obsolete -locations none -extensions cpp,h "$root/src" -ts "${files[@]}"
}

if [ "${1:-}" != "--check" ]; then
    update "$root/translations"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/translations/corvalent_*.ts "$work/"
update "$work"
status=0
for language in $languages; do
    if ! cmp -s "$root/translations/corvalent_$language.ts" "$work/corvalent_$language.ts"; then
        echo "translations/corvalent_$language.ts is not in step with the code (scripts/update-translations.sh):"
        diff -u "$root/translations/corvalent_$language.ts" "$work/corvalent_$language.ts" | head -40 || true
        status=1
    fi
done
for language in $complete; do
    file="$root/translations/corvalent_$language.ts"
    if grep -nE 'type="(unfinished|vanished|obsolete)"' "$file"; then
        echo "$file: the texts above have no finished translation"
        status=1
    fi
done
exit $status
