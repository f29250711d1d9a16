#!/bin/sh
# The real program under Xvfb with a window manager that keeps other
# programs from taking the focus (metacity, or mutter), its main window
# covered by another program's window (xmessage), started a second time just
# after the cover was activated (as the user's last action). From a terminal
# (no start-up id), just after the user clicked the cover while the main
# window was active, the window manager only marks the main window as asking
# for attention, and the cover stays active. From a launcher, which
# announces the launch and passes a start-up id whose time is that of the
# user's click, after the cover's activation: the second copy ends with
# status 0, the main window comes above the cover and active, the mark gone,
# and the program reports the launch complete (the launcher's busy cursor
# ends; the window manager would do so itself only after a long while). The
# same once the main window was minimised: it comes back, active, with its
# tablature window.
# Every wait is for a condition, and all of them together stay inside the
# time the test is given; a failure names the step it happened in.
# Usage: second-launch.sh <program> <window manager> <startup_notify tool> [seconds, 120]
set -eu
test_name=second-launch
. "$(dirname "$0")/window-test.sh"

if [ "${1:-}" != "--inside" ]; then
    prog="$1" wm_arg="$2" notify="$3"
    deadline=$(($(date +%s) + ${4:-120} - 10))
    prepare_session "$wm_arg" xmessage
    in_xvfb 1280x800 sh "$0" --inside "$prog" "$tmp" "$deadline" "$wm_arg" "$notify"
    exit $?
fi

prog="$2"
tmp="$3"
deadline="$4"
wm_arg="$5"
notify="$6"
test_name="second-launch ($wm_arg)"
pid=""
wm=""
watcher=""
cover=""
cover_pid=""
second=""
trap 'kill $pid $wm $watcher $cover_pid $second 2>/dev/null || true' EXIT
now_ms() { echo $(($(date +%s%N) / 1000000)); }
active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
asks_attention() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; }
no_attention_asked() { ! asks_attention "$1"; }
# A state that holds over a second of looks, not a glimpse.
holds() {
    looks_=0
    while [ $looks_ -lt 20 ]; do
        "$@" >/dev/null 2>&1 || return 1
        looks_=$((looks_ + 1))
        sleep 0.05
    done
}
ended() { ! kill -0 "$1" 2>/dev/null; }
# Runs the program again (the environment as given), which must end with
# status 0 within ten seconds; `took` is its time in ms.
start_again() {
    started=$(now_ms)
    "$@" "$prog" >"$tmp/second.log" 2>&1 &
    second=$!
    poll 200 ended "$second" || { cat "$tmp/second.log"; fail "the second start did not end"; }
    status=0
    wait "$second" || status=$?
    second=""
    [ "$status" -eq 0 ] || { cat "$tmp/second.log"; fail "the second start exited with status $status"; }
}
# Waits until the window manager has handled every request sent to it.
wm_done() { "$notify" sync || fail "the window manager did not answer"; }
# The cover above the main window and active, as the user left it. Asked to
# activate a window with no time given (so xdotool asks), the window manager
# takes its own time when it handles the request as that of the user's
# action; asked for a window already active, it changes nothing to wait for:
# it is waited for until it has handled the request, so that a time taken
# afterwards (a launch's) comes after the activation, as the user's click on
# a launcher would.
activate_cover() {
    xdotool windowactivate --sync "$cover"
    wm_done
    covered
}
covered() {
    wait_for "the cover to be active" active "$cover"
    wait_for "the cover above the main window" above "$cover" "$main"
}
# A launcher's start: the launch announced with a start-up id whose time is
# now (after the cover's activation), then the program with that id.
launch() {
    activate_cover
    id="second-launch-$$-$1_TIME$("$notify" time)"
    "$notify" send "new: ID=$id NAME=\"Quillfret Pro\" SCREEN=0 BIN=quillfret-pro"
    start_again env DESKTOP_STARTUP_ID="$id"
}
# The main window brought to the front by a launch: active and above the
# cover, no longer asking for attention, and the launch reported complete.
brought_by_launch() {
    wait_for "the main window to be active (active: $(xdotool getactivewindow 2>/dev/null))" active "$main"
    took=$(($(now_ms) - started))
    wait_for "the main window above the cover" above "$main" "$cover"
    wait_for "the main window to stop asking for attention" no_attention_asked "$main"
    # Sent by the program, from its main window.
    reported() { grep -qxF "$main remove: ID=$id" "$tmp/startup.log"; }
    wait_for "the launch reported complete (seen: $(tr '\n' '|' <"$tmp/startup.log"))" reported
    holds active "$main" || fail "the main window did not stay active"
}

start_window_manager "$wm_arg"
begin "watching the start-up messages"
"$notify" watch >"$tmp/startup.log" 2>&1 &
watcher=$!
watching() { grep -q '^ready$' "$tmp/startup.log"; }
wait_for "the watcher" watching

begin "start-up"
start_program
echo "started under $wm_name"
begin "the cover"
xmessage -geometry 700x600+0+0 cover >/dev/null 2>&1 &
cover_pid=$!
cover_shown() { xdotool search --onlyvisible --class xmessage | grep -q .; }
wait_for "the cover" cover_shown
cover=$(xdotool search --onlyvisible --class xmessage | head -n 1)
activate_cover

begin "a second start from a terminal (no start-up id)"
# The user goes from the program to the cover by a click, the last thing
# done; the window manager tells the program of its lost focus after it.
xdotool windowactivate --sync "$main"
wm_done
wait_for "the main window to be active" active "$main"
set -- $(pos "$cover")
point $(($1 + 10)) $(($2 + 300))
xdotool click 1
covered
wm_done
start_again env -u DESKTOP_STARTUP_ID
wait_for "the main window to ask for attention" asks_attention "$main"
holds active "$cover" || fail "the cover did not stay active (active: $(xdotool getactivewindow))"
above "$cover" "$main" || fail "the main window came above the cover"
echo "from a terminal: the main window asks for attention, the cover stays active"

begin "a second start from a launcher"
launch covered
brought_by_launch
echo "from a launcher: the main window came above the cover, active, in $took ms; the launch was reported complete"

begin "a launch with the main window minimised"
xdotool windowminimize "$main"
on_the_task_bar
launch minimised
wait_for "the main window to leave its minimised state" not_iconic "$main"
brought_by_launch
docked_again
echo "minimised: the launch brought the main window back, active, in $took ms"

begin "exiting"
exit_program
echo "$test_name: passed"
