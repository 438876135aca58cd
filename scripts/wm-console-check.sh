#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wm-console-check.sh BUILD_DIR [SCREENSHOT.png]: the output windows of runs under a real
# window manager (openbox). Needs an X server with no window manager of its own:
#   xvfb-run -a -s "-screen 0 1280x1024x24" wm-console-check.sh BUILD_DIR
#
# The real program, with "Show console while backuping" on, runs 20 jobs of the real zip
# (three at once) and one that fails, started from the keyboard (Alt+P, R) as a user would.
# While they run the main window keeps the focus and every output window, frame included,
# stays inside the screen; at the end only the failed run's window is left. Ctrl+Q ends the
# program. With SCREENSHOT, the screen is saved while the most output windows are open.
set -euo pipefail
build=$(cd "$1" && pwd)
shot=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/openbox-session.sh"
read -r screen_w screen_h < <(xdpyinfo 2>/dev/null | awk '/dimensions:/ { split($2, d, "x"); print d[1], d[2] }' ||
    echo "1280 1024")

cp "$build/bin/corvalent" "$work/corvalent"
ln -s "$(readlink -f "$build/bin/zip.exe")" "$work/zip.exe"
jobs=$work/jobs.zal
{
    printf '[WARNING]\r\nIMPORTANT=This is automatically generated file, do not edit\r\n\r\n'
    printf '[General]\r\nFileVersion=1.00\r\nDetailTabInPerc=30\r\n\r\n'
    printf '[1]\r\nCaption=Runs\r\nChecked=0\r\nNodeType=0\r\nExpanded=1\r\n'
    for i in $(seq 20); do
        mkdir -p "$work/data/$i"
        head -c 12M /dev/urandom >"$work/data/$i/file.bin"
        printf '\r\n[%d]\r\nCaption=Job%02d\r\nChecked=1\r\nDestinationDirectory="%s"\r\nItemsToPack="%s"|\r\nExcludeFileList=\r\nNodeType=1\r\nGroupName=Runs\r\n' \
            $((i + 1)) "$i" "$work/out" "$work/data/$i"
    done
    # Everything excluded: zip has nothing to do and the run fails.
    printf '\r\n[22]\r\nCaption=Nothing\r\nChecked=1\r\nDestinationDirectory="%s"\r\nItemsToPack="%s"|\r\nExcludeFileList=*\r\nNodeType=1\r\nGroupName=Runs\r\n' \
        "$work/out" "$work/data/1"
} >"$jobs"
printf '[General]\r\nShowBackupConsole=1\r\nCountOfProcessesAtOnce=3\r\nFormStateStatus=0\r\nFormStateMonitor=0\r\nFormStateTop=100\r\nFormStateLeft=100\r\nFormStateWidth=850\r\nFormStateHeight=500\r\nActivePage=%s\r\n\r\n[LastFilesOpened]\r\n1=%s\r\n' \
    "$jobs" "$jobs" >"$work/Corvalent.ini"

"$work/corvalent" &
app_pid=$!
pids+=("$app_pid")
win=$(xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Corvalent$' | head -n 1)
[ -n "$win" ] || fail "no main window"
xdotool windowactivate --sync "$win"
sleep 0.5
xdotool key --clearmodifiers alt+p
sleep 0.3
xdotool key r

# "x y width height" of a window's frame, in screen coordinates.
frame_bounds() {
    local x y w h l r t b
    # A window that closed meanwhile has no bounds: "0 0 0 0".
    read -r x y w h < <(xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF }
        /^  Width/ { w = $NF }
        /^  Height/ { h = $NF }
        END { print x + 0, y + 0, w + 0, h + 0 }')
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',') || true
    echo $((x - ${l:-0})) $((y - ${t:-0})) $((w + ${l:-0} + ${r:-0})) $((h + ${t:-0} + ${b:-0}))
}

# The visible output windows ("<caption> - zip.exe"), by id.
output_windows() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" --name 'zip' 2>/dev/null || true); do
        [ "$id" != "$win" ] && xdotool getwindowname "$id" 2>/dev/null | grep -q ' - zip\.exe$' && echo "$id"
    done
    return 0
}

most=0
seen=0
stable=0
for _ in $(seq 1200); do
    consoles=$(output_windows)
    count=$(printf '%s' "$consoles" | grep -c . || true)
    active=$(xdotool getactivewindow 2>/dev/null || echo none)
    [ "$active" = "$win" ] || fail "the focus went to window $active ($(xdotool getwindowname "$active" 2>/dev/null))"
    for c in $consoles; do
        read -r fx fy fw fh < <(frame_bounds "$c")
        [ "$fw" -gt 0 ] || continue
        if [ "$fx" -lt 0 ] || [ "$fy" -lt 0 ] || [ $((fx + fw)) -gt "$screen_w" ] || [ $((fy + fh)) -gt "$screen_h" ]; then
            fail "output window $(xdotool getwindowname "$c") at $fx,$fy ${fw}x$fh is not inside ${screen_w}x$screen_h"
        fi
    done
    seen=$((seen > count ? seen : count))
    if [ "$count" -gt "$most" ]; then
        most=$count
        [ -n "$shot" ] && "$root/scripts/x-screenshot.py" "$shot"
    fi
    done_archives=$(find "$work/out" -name 'Job*.zip' 2>/dev/null | wc -l)
    if [ "$done_archives" -eq 20 ] && [ "$count" -eq 1 ]; then
        stable=$((stable + 1))
        [ $stable -ge 10 ] && break
    else
        stable=0
    fi
    sleep 0.1
done
[ "$most" -ge 2 ] || fail "no more than $most output windows were ever open"
[ "$(find "$work/out" -name 'Job*.zip' | wc -l)" -eq 20 ] || fail "not every archive was written"
left=$(output_windows)
[ "$(printf '%s\n' "$left" | grep -c .)" -eq 1 ] || fail "more than the failed run's window is left"
[ "$(xdotool getwindowname "$left")" = "Nothing - zip.exe" ] || fail "the window left is $(xdotool getwindowname "$left")"
echo "ok: at most $most output windows at once, all inside ${screen_w}x$screen_h, the main window kept the focus;" \
    "the failed run's window stayed"

xdotool windowactivate --sync "$win"
xdotool key --clearmodifiers ctrl+q
for _ in $(seq 50); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "Ctrl+Q did not end the program"
echo "ok: Ctrl+Q ended the program"
