#!/bin/sh
# The real program under Xvfb with xfwm4 and a panel (xfce4-panel) whose tray
# talks to icons over D-Bus, the process that keeps the tray stopped
# (SIGSTOP): started so and minimised by its Minimize button, the program
# stays on the task bar, minimised, and brought back from there, it answers
# at once: its tablature window is docked again within a moment (the time is
# printed). Once the tray's process goes on, a minimise takes the program to
# the panel's tray.
# Every wait is for a condition, and all of them together stay inside the
# time the test is given; a failure names the step.
# Usage: tray-hangs.sh <program> [seconds the whole test may take, 120]
set -eu
test_name=tray-hangs
. "$(dirname "$0")/window-test.sh"

if [ "${1:-}" != "--inside" ]; then
    prepare_session xfwm4 xfce4-panel dbus-send
    # Some seconds are kept back for reporting a failure and cleaning up.
    deadline=$(($(date +%s) + ${2:-120} - 10))
    in_xvfb 1280x800 sh "$0" --inside "$1" "$tmp" "$deadline"
    exit $?
fi

prog="$2" tmp="$3" deadline="$4" pid="" wm="" panel="" stopped=""
trap 'end_processes $pid; [ -z "$stopped" ] || kill -CONT "$stopped"; end_panel "$panel"; end_processes $wm' EXIT

# Far longer than a program that answers takes to come back, far shorter
# than the time the toolkit waits on a tray that does not answer (25 s).
longest_allowed=2000

start_window_manager xfwm4
begin "the panel"
xfce4-panel >"$tmp/trayer.log" 2>&1 &
panel=$!
bus() { dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus "$@"; }
wait_for "the panel's status-notifier watcher" watcher_up
owner=$(bus org.freedesktop.DBus.GetConnectionUnixProcessID string:org.kde.StatusNotifierWatcher |
    awk '/uint32/ { print $2 }')
# The panel or its tray's own process, both started here.
[ "$owner" = "$panel" ] || [ "$(ps -o ppid= -p "$owner" | tr -d ' ')" = "$panel" ] ||
    fail "the watcher's process $owner ($(ps -o comm= -p "$owner")) is not the panel's"
settled_iconic() { iconic "$main" && hidden "$tab" && echo iconic; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

begin "start-up with the tray stopped"
kill -STOP "$owner"
stopped=$owner
start_program
for n in 1 2; do
    begin "minimise $n with the tray stopped"
    click_minimize
    on_the_task_bar
    # Still there once it has settled: nothing took it away for a tray.
    wait_settled "the program to stay on the task bar" settled_iconic
    begin "back from the task bar after minimise $n"
    since=$(now_ms)
    xdotool windowactivate "$main"
    docked_again
    took=$(($(now_ms) - since))
    echo "minimise $n with the tray stopped: on the task bar; back with its tablature window docked in $took ms"
    [ "$took" -le "$longest_allowed" ] || fail "the program took $took ms to come back from the task bar"
done

begin "the tray going on"
kill -CONT "$owner"
stopped=""
wait_for "the panel's tray to register as the watcher's host" panel_host_up
click_minimize
wait_for "the main window to leave for the panel's tray" hidden "$main"
wait_for "the icon to be registered with the panel" registered
echo "tray-hangs: passed"
