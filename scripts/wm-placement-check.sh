#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wm-placement-check.sh BUILD_DIR: the main window's placement and the dialogs' centring
# under a real window manager (openbox), where windows have frames. Needs an X server with
# no window manager of its own: xvfb-run -a -s "-screen 0 1280x1024x24" wm-placement-check.sh BUILD_DIR
#
# The real program is started from a copy in a temporary program directory, moved by
# dragging its title bar, maximised by a double click on it and closed with Alt+F4, as a
# user would; after every exit the settings file is compared with where the window was.
set -euo pipefail
build=$(cd "$1" && pwd)
source "$(dirname "$0")/openbox-session.sh"

cp "$build/bin/corvalent" "$work/corvalent"
ln -s "$(readlink -f "$build/bin/zip.exe")" "$work/zip.exe"
ini=$work/Corvalent.ini

app_pid=""
win=""

start_program() {
    "$work/corvalent" &
    app_pid=$!
    pids+=("$app_pid")
    win=$(xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Corvalent$' | head -n 1)
    [ -n "$win" ] || fail "no main window"
    # Until the window manager has framed it.
    for _ in $(seq 50); do
        xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep -q "=" && break
        sleep 0.1
    done
    settle
}

# "x y width height" of the client area, in screen coordinates.
client_bounds() {
    xwininfo -id "$win" | awk '
        /Absolute upper-left X/ { x = $NF }
        /Absolute upper-left Y/ { y = $NF }
        /^  Width/ { w = $NF }
        /^  Height/ { h = $NF }
        END { print x, y, w, h }'
}

# Waits until the client area has kept its bounds and state for a few polls.
settle() {
    local last="" now stable=0
    for _ in $(seq 60); do
        sleep 0.1
        now="$(client_bounds) $(xprop -id "$win" _NET_WM_STATE 2>/dev/null)"
        if [ "$now" = "$last" ]; then
            stable=$((stable + 1))
            [ $stable -ge 4 ] && return 0
        else
            stable=0
        fi
        last=$now
    done
}

# A point on the title bar: the middle of the frame's top edge band.
title_point() {
    local x y w h top
    read -r x y w h < <(client_bounds)
    top=$(xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //' | awk -F', ' '{ print $3 }')
    echo $((x + w / 3)) $((y - top / 2))
}

is_maximised() {
    xprop -id "$win" _NET_WM_STATE | grep -q "_NET_WM_STATE_MAXIMIZED_VERT"
}

close_program() {
    end_program_with alt+F4
}

drag_title_by() {
    local tx ty
    read -r tx ty < <(title_point)
    xdotool mousemove "$tx" "$ty" mousedown 1
    sleep 0.2
    xdotool mousemove $((tx + $1 / 2)) $((ty + $2 / 2))
    sleep 0.2
    xdotool mousemove $((tx + $1)) $((ty + $2))
    sleep 0.2
    xdotool mouseup 1
    settle
}

toggle_maximised() {
    local tx ty
    read -r tx ty < <(title_point)
    xdotool mousemove "$tx" "$ty" click --repeat 2 --delay 100 1
    settle
}

# The placement keys of the settings file, one line.
stored() {
    local keys=""
    for key in FormStateStatus FormStateMonitor FormStateLeft FormStateTop FormStateWidth FormStateHeight; do
        keys+="$key=$(grep -a "^$key=" "$ini" | cut -d= -f2 | tr -d '\r') "
    done
    echo "$keys"
}

# Bounds as the settings file holds them: "left top width height".
stored_bounds() {
    local s
    s=$(stored)
    echo "$s" | sed -E 's/.*FormStateLeft=([^ ]*) FormStateTop=([^ ]*) FormStateWidth=([^ ]*) FormStateHeight=([^ ]*).*/\1 \2 \3 \4/'
}

cycles() {
    local expected_store=$1 expected_bounds=$2 maximised=$3
    for i in $(seq 10); do
        start_program
        if [ "$maximised" = yes ]; then
            is_maximised || fail "start $i: the window is not maximised"
        else
            ! is_maximised || fail "start $i: the window is maximised"
            [ "$(client_bounds)" = "$expected_bounds" ] \
                || fail "start $i: the window is at $(client_bounds), left at $expected_bounds"
        fi
        close_program
        [ "$(stored)" = "$expected_store" ] || fail "after start $i: stored $(stored), expected $expected_store"
    done
}

echo "== start, move, close"
rm -f "$ini"
start_program
drag_title_by 137 61
moved=$(client_bounds)
close_program
echo "window left at $moved; stored $(stored)"
[ "$(stored_bounds)" = "$moved" ] || fail "stored bounds $(stored_bounds), the window was at $moved"
after_move=$(stored)

echo "== ten start/exit cycles"
cycles "$after_move" "$moved" no

echo "== maximised"
start_program
toggle_maximised
is_maximised || fail "the window was not maximised by the double click"
close_program
maximised_store=$(stored)
echo "stored $maximised_store"
case "$maximised_store" in
FormStateStatus=2\ *) ;;
*) fail "a maximised window stored $maximised_store" ;;
esac
[ "$(stored_bounds)" = "$moved" ] || fail "closing maximised changed the stored bounds to $(stored_bounds)"
cycles "$maximised_store" "" yes
# Restored from maximised, the window takes the bounds it had before the placement was applied.
start_program
toggle_maximised
! is_maximised || fail "the window stayed maximised"
[ "$(client_bounds)" = "320 239 916 662" ] || fail "restored from maximised at $(client_bounds)"
close_program

echo "== a stored position off every screen"
printf '[General]\r\nFormStateStatus=0\r\nFormStateMonitor=0\r\nFormStateTop=1500\r\nFormStateLeft=2400\r\nFormStateWidth=700\r\nFormStateHeight=400\r\n' >"$ini"
start_program
[ "$(client_bounds)" = "100 100 900 600" ] || fail "an off-screen placement gave $(client_bounds)"
close_program
cycles "$(stored)" "100 100 900 600" no

echo "== dialogs centred on every showing"
"$build/tests/gui/windows/tst_wmcentring"

echo "== placement under a window manager: all checks passed"
