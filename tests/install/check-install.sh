#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check-install.sh BUILD_DIR: installs the build into a temporary prefix and checks the
# layout, the menu entry and metadata with their validators, and that the installed
# corvalent-run, started through its link in bin, packs a job.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/layout-checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The runs' history goes to a state folder of this check's own.
export XDG_STATE_HOME="$work/state"
prefix="$work/prefix with blank"
subdir=$(program_subdir "$build")
program_dir="$prefix/$subdir"

cmake --install "$build" --prefix "$prefix" >/dev/null
check_program_dir "" "$prefix" "$subdir"
expect_link "$program_dir/zip.exe" "$(command -v zip)"
desktop-file-validate "$prefix/share/applications/io.github.corvalent.Corvalent.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.corvalent.Corvalent.metainfo.xml" >/dev/null \
    || fail "appstreamcli validate"

# --help and --version answer without a display and open no window.
for program in corvalent corvalent-run; do
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --help) \
        || fail "$program --help"
    grep -q -- "--version" <<<"$help" || fail "$program --help does not list --version"
    [ "$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/$program" --version)" \
        = "$program $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] \
        || fail "$program --version"
done

# One job packing a folder; the link in bin must lead to the program directory, whose
# zip.exe it starts.
mkdir -p "$work/data/sub" "$work/out"
echo alpha >"$work/data/a.txt"
echo beta >"$work/data/sub/b.txt"
printf '%s\r\n' "[General]" "FileVersion=1.00" "" "[1]" "Caption=Data" "Checked=1" \
    "DestinationDirectory=$work/out" "ItemsToPack=\"$work/data\"|" "ExcludeFileList=" "NodeType=1" \
    >"$work/jobs.zal"
"$prefix/bin/corvalent-run" "$work/jobs.zal" >"$work/run.log" || { cat "$work/run.log"; fail "corvalent-run failed"; }

# The job file type is registered in the prefix: a job file is known by its name.
[ "$(env -u XDG_CURRENT_DESKTOP XDG_DATA_HOME="$work/no-data-home" XDG_DATA_DIRS="$prefix/share" \
    xdg-mime query filetype "$work/jobs.zal")" = application/x-corvalent-jobs ] || fail "xdg-mime does not know *.zal"

# The dry run's lines run in a shell as they are and write the archive.
mkdir "$work/by-hand"
sed "s|DestinationDirectory=.*|DestinationDirectory=$work/by-hand\r|" "$work/jobs.zal" >"$work/by-hand.zal"
(cd / && eval "$("$prefix/bin/corvalent-run" --dry-run "$work/by-hand.zal")") >/dev/null
unzip -tq "$(find "$work/by-hand" -name 'Data_*.zip')" >/dev/null || fail "the dry run's command wrote no sound archive"

# Schedules start the runner through its link in bin. The prefix has a blank in it, so the
# crontab line quotes both words.
expect_schedule_runner "$prefix/bin/corvalent-run" "$work/jobs.zal"

archive=$(find "$work/out" -name 'Data_*.zip')
[ -n "$archive" ] || fail "no archive in $work/out"
grep -q '"caption":"Data".*"outcome":"ok"' "$XDG_STATE_HOME/Corvalent/history.jsonl" \
    || fail "the run is not in the run history"
grep -qx "${work#/}/data/sub/b.txt" <<<"$(unzip -Z1 "$archive")" || fail "archive lacks the packed file"
[ ! -e "$prefix/bin/Corvalent.ini" ] || fail "settings looked for in bin"
# The runner sends its failure notices over the session bus and needs no graphics library.
runner_libraries=$(ldd "$program_dir/corvalent-run")
[[ "$runner_libraries" == *libQt6DBus* ]] || fail "corvalent-run does not link QtDBus"
[[ "$runner_libraries" != *libQt6Gui* && "$runner_libraries" != *libQt6Widgets* ]] \
    || fail "corvalent-run links a graphics library"
[[ "$(ldd "$program_dir/corvalent")" == *libQt6DBus* ]] || fail "corvalent does not link QtDBus"

# Where the settings live: beside the program in a copy of one's own (outside the system
# prefixes, writable), else in the user's configuration folder. TestArchives=1 shows as
# zip's -T in a dry run.
printf '[General]\r\nTestArchives=1\r\n' >"$program_dir/Corvalent.ini"
[[ "$("$prefix/bin/corvalent-run" --dry-run "$work/jobs.zal")" == *" -T "* ]] \
    || fail "settings beside a writable program folder not read"
config="$work/config"
# Counted as a system install (the prefix test given the temporary prefix), the folder is
# not used even though we can write it, as root can write /usr.
[[ "$(env XDG_CONFIG_HOME="$config" CORVALENT_SYSTEM_PREFIXES="$prefix" \
    "$prefix/bin/corvalent-run" --dry-run "$work/jobs.zal")" != *" -T "* ]] \
    || fail "settings read from the program folder of a system install"
rm "$program_dir/Corvalent.ini"
mkdir -p "$config/Corvalent"
printf '[General]\r\nTestArchives=1\r\n' >"$config/Corvalent/Corvalent.ini"
[[ "$(env XDG_CONFIG_HOME="$config" CORVALENT_SYSTEM_PREFIXES="$prefix" \
    "$prefix/bin/corvalent-run" --dry-run "$work/jobs.zal")" == *" -T "* ]] \
    || fail "settings of a system install not read from the configuration folder"
chmod -R a+rX "$work"
# A user who cannot write the program folder: nobody when we are root, else a read-only copy.
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    # The dry run refuses a destination its user could not write, as the run does.
    chmod a+w "$work/out"
else
    chmod a-w "$program_dir"
    as_user=()
fi
line=$(env XDG_CONFIG_HOME="$config" "${as_user[@]}" "$prefix/bin/corvalent-run" --dry-run "$work/jobs.zal")
[ "$(id -u)" -eq 0 ] || chmod u+w "$program_dir"
[[ "$line" == *" -T "* ]] || fail "settings in the configuration folder not read: $line"
echo "install layout OK"
