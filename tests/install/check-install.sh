#!/usr/bin/env bash
# check-install.sh BUILD_DIR: installs the build into a temporary prefix and checks the
# layout, the menu entry and metadata with their validators, and that the installed
# corvalent-run, started through its link in bin, packs a job.
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/layout-checks.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix with blank"

cmake --install "$build" --prefix "$prefix" >/dev/null
check_program_dir "" "$prefix"
expect_link "$prefix/lib/corvalent/zip.exe" "$(command -v zip)"
desktop-file-validate "$prefix/share/applications/org.example.corvalent.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/org.example.corvalent.metainfo.xml" >/dev/null \
    || fail "appstreamcli validate"

# One job packing a folder; the link in bin must lead to the program directory, whose
# zip.exe it starts.
mkdir -p "$work/data/sub" "$work/out"
echo alpha >"$work/data/a.txt"
echo beta >"$work/data/sub/b.txt"
printf '%s\r\n' "[General]" "FileVersion=1.00" "" "[1]" "Caption=Data" "Checked=1" \
    "DestinationDirectory=$work/out" "ItemsToPack=\"$work/data\"|" "ExcludeFileList=" "NodeType=1" \
    >"$work/jobs.zal"
"$prefix/bin/corvalent-run" "$work/jobs.zal" >"$work/run.log" || { cat "$work/run.log"; fail "corvalent-run failed"; }
archive=$(find "$work/out" -name 'Data_*.zip')
[ -n "$archive" ] || fail "no archive in $work/out"
grep -qx "${work#/}/data/sub/b.txt" <<<"$(unzip -Z1 "$archive")" || fail "archive lacks the packed file"
[ ! -e "$prefix/bin/Corvalent.ini" ] || fail "settings looked for in bin"
# The runner has no way to send desktop notices: it is not linked to the bus library.
[[ "$(ldd "$prefix/lib/corvalent/corvalent-run")" != *libQt6DBus* ]] || fail "corvalent-run links QtDBus"
[[ "$(ldd "$prefix/lib/corvalent/corvalent")" == *libQt6DBus* ]] || fail "corvalent does not link QtDBus"

# Where the settings live: beside the program while its folder can be written, else in the
# user's configuration folder. TestArchives=1 shows as zip's -T in a dry run.
printf '[General]\r\nTestArchives=1\r\n' >"$prefix/lib/corvalent/Corvalent.ini"
[[ "$("$prefix/bin/corvalent-run" --dry-run "$work/jobs.zal")" == *" -T "* ]] \
    || fail "settings beside a writable program folder not read"
rm "$prefix/lib/corvalent/Corvalent.ini"
config="$work/config"
mkdir -p "$config/Corvalent"
printf '[General]\r\nTestArchives=1\r\n' >"$config/Corvalent/Corvalent.ini"
chmod -R a+rX "$work"
# A user who cannot write the program folder: nobody when we are root, else a read-only copy.
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
    chmod a-w "$prefix/lib/corvalent"
    as_user=()
fi
line=$(env XDG_CONFIG_HOME="$config" "${as_user[@]}" "$prefix/bin/corvalent-run" --dry-run "$work/jobs.zal")
[ "$(id -u)" -eq 0 ] || chmod u+w "$prefix/lib/corvalent"
[[ "$line" == *" -T "* ]] || fail "settings in the configuration folder not read: $line"
echo "install layout OK"
