#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-deb.sh: builds the Debian packages from debian/ with dpkg-buildpackage, twice, from
# copies of the source tree in two folders of different names: the .deb files must be byte
# for byte the same. Runs lintian --pedantic on them (every tag fails the check; the overrides
# in debian/ say why a tag does not apply), checks each Installed-Size against the files, and
# installs the packages into throw-away roots: the runner alone first, then both, whose
# programs must answer --version and whose files and links are checked; purged, nothing may
# be left. Needs no root: dpkg works in the throw-away roots as the calling user.
set -euo pipefail
root_dir=$(cd "$(dirname "$0")/.." && pwd)
source "$root_dir/tests/install/layout-checks.sh"
started=$SECONDS

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version=$(dpkg-parsechangelog -l "$root_dir/debian/changelog" -S Version)

# A copy of the sources, without version control and build folders (any folder holding a
# CMakeCache.txt), so that nothing of a local build leaks in.
copy_sources() {
    local to=$1/corvalent-$version
    mkdir -p "$to"
    local entry
    for entry in "$root_dir"/* "$root_dir"/.clang-format; do
        [ -e "$entry/CMakeCache.txt" ] || cp -a "$entry" "$to/"
    done
}

# The compiler cache, when there is one, makes the second build cheap: it hands back the
# objects of the first only where compiler, flags and preprocessed sources are the same, and
# linking, stripping and packing run again in full. dh gives the build a HOME of its own, so
# the cache is named here.
if command -v ccache >/dev/null; then
    export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
    CCACHE_DIR=$(ccache --get-config cache_dir)
    export CCACHE_DIR CCACHE_BASEDIR=$work CCACHE_NOHASHDIR=1
fi

build_in() {
    copy_sources "$1"
    (cd "$1/corvalent-$version" && dpkg-buildpackage -us -uc -b -j2) >"$1/build.log" 2>&1 \
        || { tail -n 60 "$1/build.log"; fail "dpkg-buildpackage failed in $1 (log above)"; }
}
echo "== building the packages twice"
build_in "$work/first"
first_done=$SECONDS
build_in "$work/second-build"
echo "built in $((first_done - started)) s and $((SECONDS - first_done)) s"

mapfile -t debs < <(cd "$work/first" && ls ./*.deb)
[ ${#debs[@]} -ge 2 ] || fail "expected at least two packages, got: ${debs[*]}"
for deb in "${debs[@]}"; do
    cmp -s "$work/first/$deb" "$work/second-build/$deb" || {
        diff <(dpkg-deb -c "$work/first/$deb") <(dpkg-deb -c "$work/second-build/$deb") || true
        fail "$deb differs between the two builds"
    }
done
echo "reproducible: ${debs[*]} identical in both builds"
runner_deb=$work/first/corvalent-run_${version}_$(dpkg --print-architecture).deb
window_deb=$work/first/corvalent_${version}_$(dpkg --print-architecture).deb
for deb in "$runner_deb" "$window_deb"; do
    echo "== $(basename "$deb")"
    dpkg-deb -f "$deb" Package Version Installed-Size Depends Recommends
done

# The runner needs no graphics; the window needs the runner of the same version.
runner_depends=$(dpkg-deb -f "$runner_deb" Depends)
for needed in zip unzip libqt6core6 libqt6dbus6; do
    [[ ", $runner_depends," == *", $needed "* || ", $runner_depends," == *", $needed,"* ]] \
        || fail "corvalent-run's Depends lacks $needed"
done
! grep -Eq 'libqt6(gui|widgets)|qpa|libgl|libx' <<<"$runner_depends" || fail "corvalent-run depends on graphics: $runner_depends"
window_depends=$(dpkg-deb -f "$window_deb" Depends)
for needed in "corvalent-run (= $version)" qt6-qpa-plugins libqt6widgets6 libqt6gui6; do
    [[ ", $window_depends," == *", $needed "* || ", $window_depends," == *", $needed,"* ]] \
        || fail "corvalent's Depends lacks $needed"
done
# Qt's own translations (the buttons of its dialogs) are welcome, not needed.
[ "$(dpkg-deb -f "$window_deb" Recommends)" = "qt6-translations-l10n, xdg-utils" ] \
    || fail "corvalent's Recommends is not qt6-translations-l10n, xdg-utils"
[ "$(dpkg-deb -f "$runner_deb" Recommends)" = "qt6-translations-l10n, rclone" ] \
    || fail "corvalent-run's Recommends is not qt6-translations-l10n, rclone"

# Installed-Size as dpkg-gencontrol counts it over the package's staging folder: each file's
# (and link's) size in KiB rounded up, one KiB for every folder, the top one and DEBIAN among
# them; in DEBIAN only what is there before the control file and the checksums are written.
for deb in "$runner_deb" "$window_deb"; do
    tree=$work/tree-$(dpkg-deb -f "$deb" Package)
    dpkg-deb -R "$deb" "$tree"
    rm "$tree/DEBIAN/control" "$tree/DEBIAN/md5sums"
    counted=$(cd "$tree" && find . \( -type d -printf '1024\n' \) -o -printf '%s\n' \
        | awk '{ kib += int(($1 + 1023) / 1024) } END { print kib + 0 }')
    [ "$(dpkg-deb -f "$deb" Installed-Size)" = "$counted" ] \
        || fail "$(basename "$deb"): Installed-Size $(dpkg-deb -f "$deb" Installed-Size), the files take $counted KiB"
done

echo "== lintian --pedantic"
lintian --pedantic --display-info --tag-display-limit 0 --fail-on error,warning,info,pedantic \
    "$work/first"/corvalent_"$version"_*.changes || fail "lintian reports tags (above)"
echo "(no tags)"

# A root of its own: dpkg keeps its records there, and nothing of the machine changes. As a
# user, dpkg is told to go on without root: the files are then the user's, which is all a
# look at them needs.
new_root() {
    local target=$1
    mkdir -p "$target/var/lib/dpkg/info" "$target/var/lib/dpkg/updates"
    touch "$target/var/lib/dpkg/status" "$target/var/lib/dpkg/available"
}
in_root() {
    local target=$1
    shift
    local force=--force-depends
    [ "$(id -u)" -eq 0 ] || force+=,not-root
    dpkg --root="$target" "$force" --log=/dev/null "$@" >"$work/dpkg.out" 2>&1 \
        || { cat "$work/dpkg.out"; fail "dpkg $* failed in $target"; }
}
installed() {
    grep -q "^Status: install ok installed" <<<"$(dpkg --root="$1" -s "$2" 2>/dev/null)"
}
# The programs come from the root; the libraries they link from the machine.
answers_version() {
    [ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$1/usr/bin/$2" --version)" = "$2 $version" ] \
        || fail "$1/usr/bin/$2 --version does not say $2 $version"
}

echo "== the runner alone"
runner_only=$work/runner-only
new_root "$runner_only"
in_root "$runner_only" -i "$runner_deb"
installed "$runner_only" corvalent-run || fail "dpkg does not list corvalent-run"
answers_version "$runner_only" corvalent-run
[ ! -e "$runner_only/usr/bin/corvalent" ] || fail "the runner's package holds the window"
touch "$work/jobs.zal"
expect_schedule_runner "$runner_only/usr/bin/corvalent-run" "$work/jobs.zal"
"$root_dir/scripts/check-hardening.sh" "$(readlink -f "$runner_only/usr/bin/corvalent-run")"
# The runner's package carries the translations, found from the program folder it installs.
german_help=$(env -u LANGUAGE LC_ALL=de_DE.UTF-8 "$runner_only/usr/bin/corvalent-run" --help)
grep -q "Sichert die angehakten Aufträge" <<<"$german_help" || fail "the runner alone does not speak German"

echo "== both packages"
target=$work/both
new_root "$target"
in_root "$target" -i "$runner_deb" "$window_deb"
for package in corvalent-run corvalent; do
    installed "$target" $package || fail "dpkg does not list $package"
    answers_version "$target" $package
done
subdir=$(cd "$target/usr" && dirname "$(find lib -name corvalent-run -type f)")
check_program_dir "$target" /usr "$subdir"
"$root_dir/scripts/check-hardening.sh" "$target/usr/$subdir/corvalent" "$target/usr/$subdir/corvalent-run"
expect_link "$target/usr/$subdir/zip.exe" "$(sed 's|[^/][^/]*|..|g' <<<"$subdir")/bin/zip"

# Purged, the packages leave nothing of their own: only dpkg's own records remain.
in_root "$target" --purge corvalent corvalent-run
left=$(cd "$target" && find . -mindepth 1 -path ./var/lib/dpkg -prune -o -print | grep -vx -e ./var -e ./var/lib | sort || true)
[ -z "$left" ] || fail "left after purge: $left"
! ls "$target/var/lib/dpkg/info" | grep -q '^corvalent' || fail "dpkg still keeps files of the packages"
echo "Debian packages OK ($((SECONDS - started)) s)"
