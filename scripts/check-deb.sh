#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-deb.sh BUILD_DIR: builds the Debian package from a finished build, shows its
# contents, runs lintian on it (an error fails the check), installs it into a throw-away
# root, checks the files and links it puts there, and purges it: nothing may be left.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
source "$root_dir/tests/install/layout-checks.sh"

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/corvalent_*.deb)
echo "== $deb"
dpkg-deb -c "$deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in zip unzip qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libqt6dbus6; do
    [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "Depends lacks $needed"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = xdg-utils ] || fail "Recommends is not xdg-utils"

# lintian: every tag it gives is shown; an error fails the check. The overrides the package
# may need are explained in the README.
echo "== lintian"
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1) || true
echo "${lintian_out:-(no tags)}"
! grep -q '^E: ' <<<"$lintian_out" || fail "lintian reports errors"

# A root of its own: dpkg keeps its records there, and nothing of the machine changes.
target=$(mktemp -d)
trap 'rm -rf "$target"' EXIT
mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
touch "$target/var/lib/dpkg/status" "$target/var/lib/dpkg/available"
# The dependencies live on the machine, not in the empty root.
dpkg --root="$target" --force-depends --log=/dev/null -i "$deb" >"$target/dpkg.out" 2>&1 \
    || { cat "$target/dpkg.out"; fail "dpkg could not install $deb"; }
grep -q "^Status: install ok installed" <<<"$(dpkg --root="$target" -s corvalent)" || fail "dpkg does not list the package"
subdir=$(program_subdir "$build")
check_program_dir "$target" /usr "$subdir"
"$root_dir/scripts/check-hardening.sh" "$target/usr/$subdir/corvalent" "$target/usr/$subdir/corvalent-run"
expect_link "$target/usr/$subdir/zip.exe" "$(sed 's|[^/][^/]*|..|g' <<<"$subdir")/bin/zip"
# The installed runner starts, and finds its program directory through the link in bin.
"$target/usr/bin/corvalent-run" --help >/dev/null || fail "installed corvalent-run does not start"

# Purged, the package leaves nothing of its own: only dpkg's own records remain.
dpkg --root="$target" --force-depends --log=/dev/null --purge corvalent >"$target/dpkg.out" 2>&1 \
    || { cat "$target/dpkg.out"; fail "dpkg could not purge corvalent"; }
left=$(cd "$target" && find . -mindepth 1 \( -path ./var/lib/dpkg -o -name dpkg.out \) -prune -o -print \
    | grep -vx -e ./var -e ./var/lib | sort || true)
[ -z "$left" ] || fail "left after purge: $left"
! ls "$target/var/lib/dpkg/info" | grep -q '^corvalent\.' || fail "dpkg still keeps files of corvalent"
echo "Debian package OK"
