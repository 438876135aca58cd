#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# wm-console-check.sh BUILD_DIR [SHOTS_DIR]: the window in real use under a real window
# manager (openbox), maximised, while backups run with their output shown. Needs an X server
# with no window manager of its own:
#   xvfb-run -a -s "-screen 0 1280x1024x24" wm-console-check.sh BUILD_DIR
# It runs on a session bus of its own (dbus-run-session), where the program's accessibility
# tree tells where its buttons and rows are; they are then clicked with xdotool, as a user
# would, or reached from the keyboard.
#
# The real program, first started without settings (the empty window says how to begin),
# then maximised with "Show console while backuping" on and a job file of 20 jobs (three at
# once), one that fails and one whose destination is a file. Its zip is the real one behind a
# gate this script opens and closes (tests/tools/gatedzip), so runs hold where it needs them:
# - Run Backup clicked: the job left out is named in the window and the status bar; while
#   three runs show their output in the window's dock, the main window keeps the focus and
#   no other window of the program appears;
# - Pause clicked: no zip starts; a click on a queue row selects it; Alt+P, R resumes and the
#   waiting rows read "Pending..." again; Alt+P, P pauses from the keyboard;
# - the dock floated, Stop clicked while runs print: the question is the active window, above
#   the program's others, and while it is open no zip starts, even when the running ones end
#   and the gate is open; "No" lets the queue go on; Alt+P, O and "Yes" stop it;
# - a second start with a job file hands it over to the running window and ends with 0;
# - at the end only the failed run's output is left; Ctrl+Q ends the program.
# With SHOTS_DIR, screenshots of the empty window, the skipped-job notice, the maximised
# window with three runs' output and the Stop question over running output are saved there.
set -euo pipefail
if [ -z "${CORVALENT_OWN_BUS:-}" ]; then
    CORVALENT_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
build=$(cd "$1" && pwd)
shots=${2:-}
[ -z "$shots" ] || { mkdir -p "$shots" && shots=$(cd "$shots" && pwd); }
root=$(cd "$(dirname "$0")/.." && pwd)
source "$(dirname "$0")/openbox-session.sh"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

cp "$build/bin/corvalent" "$work/corvalent"
[ -x "$build/tests/tools/corvalent_gatedzip" ] || fail "no $build/tests/tools/corvalent_gatedzip: build the tests"
ln -s "$build/tests/tools/corvalent_gatedzip" "$work/zip.exe"
# Runs wait at their start while this file is missing (a GATE.started.PID file each).
export CORVALENT_GATE=$work/gate
ini=$work/Corvalent.ini
jobs=$work/jobs.zal
out=$work/out
mkdir -p "$out"
# A file where the folder of a destination should be: that job is left out.
touch "$work/not-a-folder"
# Every job packs a file of 512 MB of zeros that takes no room on the disk: zip needs a few
# seconds for it, printing its progress.
for i in $(seq 20); do
    mkdir -p "$work/data/$i"
    truncate -s 512M "$work/data/$i/zeros.bin"
done
{
    printf '[WARNING]\r\nIMPORTANT=This is automatically generated file, do not edit\r\n\r\n'
    printf '[General]\r\nFileVersion=1.00\r\nDetailTabInPerc=30\r\n\r\n'
    printf '[1]\r\nCaption=Runs\r\nChecked=0\r\nNodeType=0\r\nExpanded=1\r\n'
    # Everything excluded: zip has nothing to do and the run fails. It goes first.
    printf '\r\n[2]\r\nCaption=Nothing\r\nChecked=1\r\nDestinationDirectory="%s"\r\nItemsToPack="%s"|\r\nExcludeFileList=*\r\nNodeType=1\r\nGroupName=Runs\r\n' \
        "$out" "$work/data/1"
    printf '\r\n[3]\r\nCaption=Nowhere\r\nChecked=1\r\nDestinationDirectory="%s"\r\nItemsToPack="%s"|\r\nExcludeFileList=\r\nNodeType=1\r\nGroupName=Runs\r\n' \
        "$work/not-a-folder" "$work/data/1"
    for i in $(seq 20); do
        printf '\r\n[%d]\r\nCaption=Job%02d\r\nChecked=1\r\nDestinationDirectory="%s"\r\nItemsToPack="%s"|\r\nExcludeFileList=\r\nNodeType=1\r\nGroupName=Runs\r\n' \
            $((i + 3)) "$i" "$out" "$work/data/$i"
    done
} >"$jobs"

app_pid=""
win=""
tree=$work/tree.tsv

shot() {
    [ -z "$shots" ] || "$root/scripts/x-screenshot.py" "$shots/$1"
}

# Polls until the command succeeds, for at most two minutes.
wait_until() {
    local what=$1 end=$((SECONDS + 120))
    shift
    while [ $SECONDS -lt $end ]; do
        "$@" && return 0
        sleep 0.1
    done
    fail "waited in vain: $what"
}

start_program() {
    "$work/corvalent" "$@" &
    app_pid=$!
    pids+=("$app_pid")
    win=$(xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Corvalent$' | head -n 1)
    [ -n "$win" ] || fail "no main window"
}

# The program's accessibility tree, read afresh; without what is inside the ROLEs given.
read_tree() {
    "$root/scripts/x-accessible.py" "$app_pid" "$@" >"$tree"
}

# The centre of the last element in view with this role and name (a pattern): of rows, the
# lowest, which no header can cover.
centre_of() {
    awk -F'\t' -v role="$1" -v name="$2" '$2 == role && $3 ~ "^" name "$" && $5 ~ /inview/ {
        split($4, r, " "); if (r[3] > 0) found = int(r[1] + r[3] / 2) " " int(r[2] + r[4] / 2) }
        END { if (found != "") print found }' "$tree"
}

# Whether a row reading "Paused..." is selected.
has_selected_paused_row() {
    read_tree
    awk -F'\t' '$2 == "tree item" && $3 == "Paused..." && $5 ~ /selected/ && $5 ~ /inview/ { found = 1 }
        END { exit !found }' "$tree"
}

# How many elements on the screen have this role and name (a pattern).
count_of() {
    awk -F'\t' -v role="$1" -v name="$2" '$2 == role && $3 ~ "^" name "$" && $5 ~ /showing/' "$tree" | wc -l
}

# Whether the element has the state (enabled, selected, ...).
has_state() {
    awk -F'\t' -v role="$1" -v name="$2" -v state="$3" '$2 == role && $3 ~ "^" name "$" {
        found = 1; if (index("," $5 ",", "," state ",")) ok = 1 } END { exit !(found && ok) }' "$tree"
}

click() {
    local x y
    if [ "$1" = "tree item" ]; then read_tree "menu bar"; else read_tree tree "menu bar"; fi
    read -r x y < <(centre_of "$1" "$2") || true
    [ -n "${x:-}" ] || fail "no $1 \"$2\" on the screen"
    xdotool mousemove "$x" "$y" click 1
}

running_zips() {
    pgrep -c -P "$app_pid" 2>/dev/null || true
}

archives() {
    find "$out" -name 'Job*.zip' | wc -l
}

# The output tabs: every tab but the job file's.
output_tabs() {
    read_tree tree "menu bar"
    awk -F'\t' '$2 == "page tab" && $3 !~ /\.zal$/ && $5 ~ /showing/ { print $3 }' "$tree"
}

main_window_has_focus() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ]
}

# The program's visible windows of its own but the main window (tooltips and menus aside).
other_windows() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null || true); do
        [ "$id" != "$win" ] || continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -qE "_NORMAL|_DIALOG" && echo "$id"
    done
    return 0
}

echo "== first start: the empty window says how to begin"
start_program
read_tree
[ "$(count_of "push button" "New job file")" -ge 1 ] || fail "the empty window offers no New job file"
[ "$(count_of "push button" "Open job file...")" -ge 1 ] || fail "the empty window offers no Open job file"
grep -q "To begin, create a job file" "$tree" || fail "the empty window does not say how to begin"
shot empty-window.png
end_program_with ctrl+q
echo "ok: the empty window shows how to begin"

is_maximised() {
    xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT
}

outputs_at_least() {
    [ "$(output_tabs | wc -l)" -ge "$1" ]
}

zips_at_least() {
    [ "$(running_zips)" -ge "$1" ]
}

no_zip_runs() {
    [ "$(running_zips)" -eq 0 ]
}

showing() {
    read_tree tree "menu bar"
    [ "$(count_of "$1" "$2")" -ge 1 ]
}

not_enabled() {
    read_tree tree "menu bar"
    ! has_state "$1" "$2" enabled
}

is_enabled() {
    read_tree tree "menu bar"
    has_state "$1" "$2" enabled
}

# The dialog titled "Question" of the program, once it is on the screen.
question_window() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" --name '^Question$' 2>/dev/null || true); do
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _DIALOG && { echo "$id"; return 0; }
    done
    return 0
}

question_open() {
    [ -n "$(question_window)" ]
}

question_gone() {
    [ -z "$(question_window)" ]
}

# The dock as a window of its own.
floating_dock() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$app_pid" --name '^Output$' 2>/dev/null || true); do
        return 0
    done
    return 1
}

only_failed_output_left() {
    [ "$(output_tabs | tr '\n' ' ')" = "Nothing " ]
}

# The Stop question is the active window and above every other window of the program.
check_question_on_top() {
    local question=$1 top="" id ours
    [ "$(xdotool getactivewindow)" = "$question" ] ||
        fail "the Stop question is not the active window, $(xdotool getactivewindow getwindowname) is"
    for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do
        for ours in $(xdotool search --pid "$app_pid" 2>/dev/null); do
            [ $((id)) -eq $((ours)) ] && top=$((id))
        done
    done
    [ "$top" = "$((question))" ] || fail "the Stop question is not above the program's other windows"
}

open_gate() {
    touch "$CORVALENT_GATE"
}

close_gate() {
    rm -f "$CORVALENT_GATE"
}

# Runs started so far.
starts() {
    find "$work" -maxdepth 1 -name 'gate.started.*' | wc -l
}

starts_at_least() {
    [ "$(starts)" -ge "$1" ]
}

# Whether the current output tab shows lines of zip's output.
output_printed() {
    read_tree tree "menu bar"
    awk -F'\t' '$3 ~ /adding: / && $5 ~ /showing/ { found = 1 } END { exit !found }' "$tree"
}

# No zip starts for two seconds: the time a start that was due takes many times over.
nothing_starts() {
    local before
    before=$(starts)
    for _ in $(seq 20); do
        [ "$(starts)" -eq "$before" ] || fail "a zip started while $1"
        sleep 0.1
    done
}

echo "== maximised, output on: Run Backup clicked"
printf '[General]\r\nShowBackupConsole=1\r\nCountOfProcessesAtOnce=3\r\nFormStateStatus=2\r\nFormStateMonitor=0\r\nActivePage=%s\r\n\r\n[LastFilesOpened]\r\n1=%s\r\n' \
    "$jobs" "$jobs" >"$ini"
close_gate
start_program
wait_until "the window is maximised" is_maximised
xdotool windowactivate --sync "$win"
click "push button" "Run Backup"
wait_until "the job left out is named" showing label "1 job not run: destination not usable:.*Nowhere.*"
read_tree
[ "$(count_of label "1 job not run: destination not usable: Nowhere: .*")" -ge 1 ] ||
    fail "the status bar does not name the job left out"
shot skipped-job-notice.png
wait_until "three runs with output" outputs_at_least 3
[ "$(starts)" -eq 3 ] || fail "$(starts) runs started, not three"
main_window_has_focus || fail "the focus went to $(xdotool getwindowname "$(xdotool getactivewindow)")"
[ -z "$(other_windows)" ] || fail "the program opened another window: $(other_windows | xargs -n1 xdotool getwindowname)"
# The output of a run that goes on, rather than the failed run's, whose tab came first.
click "page tab" "Job02"
open_gate
wait_until "zip's output in the dock" output_printed
shot maximised-three-outputs.png
close_gate
main_window_has_focus || fail "the focus went to $(xdotool getwindowname "$(xdotool getactivewindow)")"
echo "ok: three runs show their output in the window; it kept the focus; the job left out is named"

echo "== Pause clicked, a queue row clicked, resumed and paused from the keyboard"
click "push button" "Pause Backup"
wait_until "Pause to take effect" not_enabled "push button" "Pause Backup"
is_enabled "push button" "Run Backup" || fail "Run Backup is not enabled while paused"
wait_until "the running zips end" no_zip_runs
open_gate
nothing_starts "paused"
close_gate
click "tree item" "Paused..."
wait_until "the row to be selected" has_selected_paused_row
before=$(starts)
xdotool key --clearmodifiers alt+p
sleep 0.3
xdotool key r
wait_until "runs to go on after Alt+P, R" starts_at_least $((before + 1))
read_tree
[ "$(count_of "tree item" "Paused...")" -eq 0 ] || fail "waiting rows still read Paused... after Run"
[ "$(count_of "tree item" "Pending...")" -ge 1 ] || fail "no waiting row reads Pending..."
xdotool key --clearmodifiers alt+p
sleep 0.3
xdotool key p
wait_until "Pause from the keyboard" not_enabled "push button" "Pause Backup"
xdotool key --clearmodifiers alt+p
sleep 0.3
xdotool key r
wait_until "Run from the keyboard" is_enabled "push button" "Pause Backup"
echo "ok: Pause and a queue row reached by the mouse, Pause and Run by the keyboard"

echo "== the dock floated; Stop clicked while runs print: the question is seen, and the queue holds"
click "push button" "Float"
wait_until "the dock to float" floating_dock
main_window_has_focus || fail "the floated dock took the focus"
click "page tab" "$(output_tabs | tail -n 1)"
open_gate
wait_until "zip's output" output_printed
click "push button" "Stop Backup"
wait_until "the Stop question" question_open
question=$(question_window)
shot stop-question.png
check_question_on_top "$question"
wait_until "the running zips end under the question" no_zip_runs
nothing_starts "the Stop question was open"
close_gate
before=$(starts)
xdotool key --clearmodifiers alt+n
wait_until "the question to close" question_gone
wait_until "the queue to go on after No" starts_at_least $((before + 1))
echo "ok: the Stop question was on top and active, nothing started while it was open, No let the queue go on"

echo "== a second start hands its job file over"
cp "$jobs" "$work/other.zal"
"$work/corvalent" "$work/other.zal" || fail "the second start ended with $?"
wait_until "the handed-over file as a tab" showing "page tab" "other.zal"
wait_until "the main window to come forward" main_window_has_focus
[ "$(xdotool search --onlyvisible --name '^Corvalent$' | wc -l)" -eq 1 ] || fail "a second main window appeared"
echo "ok: the second start handed its file over and ended"

echo "== Stop from the keyboard, answered Yes"
xdotool key --clearmodifiers alt+p
sleep 0.3
xdotool key o
wait_until "the Stop question" question_open
xdotool key --clearmodifiers alt+y
wait_until "the question to close" question_gone
open_gate
wait_until "the started zips to end" no_zip_runs
read_tree
[ "$(count_of "tree item" "Aborted by user")" -ge 1 ] || fail "no row was aborted"
[ "$(archives)" -lt 20 ] || fail "every job ran although the queue was stopped"
wait_until "the pages of runs that ended well to close" only_failed_output_left
echo "ok: stopped from the keyboard; only the failed run's output is left"

end_program_with ctrl+q
echo "ok: Ctrl+Q ended the program"
