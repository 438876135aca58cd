# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the window-manager checks: a work folder with a private runtime folder, the
# processes to end on exit (append to `pids`), `fail`, and openbox started on the X server of
# $DISPLAY and waited for.
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME

work=$(mktemp -d)
# A runtime folder of our own: the program started here never hands its files to another
# one running on this machine, nor takes theirs.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Ends the program of $app_pid, whose main window is $win, with the keys given (as a user
# would) and waits for it.
end_program_with() {
    xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
    xdotool key --clearmodifiers "$1"
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$app_pid" 2>/dev/null || fail "the program did not end after $1"
    wait "$app_pid" || true
}

openbox --sm-disable &
pids+=($!)
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"
