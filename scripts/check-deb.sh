#!/usr/bin/env bash
# check-deb.sh BUILD_DIR: builds the Debian package from a finished build, shows its
# contents, installs it into a throw-away root and checks the files and links it puts there.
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
for needed in zip qt6-qpa-plugins libqt6widgets6 libqt6gui6 libqt6core6 libqt6dbus6; do
    [[ ", $depends," == *", $needed "* || ", $depends," == *", $needed,"* ]] || fail "Depends lacks $needed"
done

# A root of its own: dpkg keeps its records there, and nothing of the machine changes.
target=$(mktemp -d)
trap 'rm -rf "$target"' EXIT
mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
touch "$target/var/lib/dpkg/status" "$target/var/lib/dpkg/available"
# The dependencies live on the machine, not in the empty root.
dpkg --root="$target" --force-depends --log=/dev/null -i "$deb" >"$target/dpkg.out" 2>&1 \
    || { cat "$target/dpkg.out"; fail "dpkg could not install $deb"; }
grep -q "^Status: install ok installed" <<<"$(dpkg --root="$target" -s corvalent)" || fail "dpkg does not list the package"
check_program_dir "$target" /usr
"$root_dir/scripts/check-hardening.sh" "$target/usr/lib/corvalent/corvalent" "$target/usr/lib/corvalent/corvalent-run"
expect_link "$target/usr/lib/corvalent/zip.exe" ../../bin/zip
# The installed runner starts, and finds its program directory through the link in bin.
"$target/usr/bin/corvalent-run" --help >/dev/null || fail "installed corvalent-run does not start"
echo "Debian package OK"
