#!/bin/sh
# The real program under Xvfb with xfwm4 and a tray that talks to icons over
# D-Bus (a stand-in status-notifier watcher) which ends just as it tells the
# program that it has the icon, before the program has made sure: minimised
# by its Minimize button, the program stays on the task bar, minimised (not
# hidden for a tray that is gone), and brought back from there, its main
# window comes back with the tablature window docked.
# Every wait is for a condition, and all of them together stay inside the
# time the test is given; a failure names the step.
# Usage: tray-leaves-early.sh <program> <leaving_watcher> [seconds the whole test may take, 120]
set -eu
test_name=tray-leaves-early
. "$(dirname "$0")/window-test.sh"

if [ "${1:-}" != "--inside" ]; then
    prepare_session xfwm4
    deadline=$(($(date +%s) + ${3:-120} - 10))
    in_xvfb 1280x800 sh "$0" --inside "$1" "$tmp" "$deadline" "$2"
    exit $?
fi

prog="$2" tmp="$3" deadline="$4" watcher_prog="$5" pid="" wm="" watcher=""
trap 'end_processes $pid; end_processes $watcher; end_processes $wm' EXIT
settled_iconic() { iconic "$main" && hidden "$tab" && echo iconic; }

start_window_manager xfwm4
begin "the tray"
"$watcher_prog" >"$tmp/watcher.log" 2>&1 &
watcher=$!
watcher_ready() { grep -q '^ready$' "$tmp/watcher.log"; }
wait_for "the stand-in tray ($(cat "$tmp/watcher.log"))" watcher_ready
begin "start-up"
start_program
begin "minimise into the tray that leaves"
click_minimize
watcher_left() { grep -q '^left$' "$tmp/watcher.log"; }
wait_for "the tray to be asked for the icon and leave" watcher_left
wait_for "the main window on the task bar, minimised" iconic "$main"
wait_settled "the program to stay on the task bar" settled_iconic
begin "back from the task bar"
xdotool windowactivate "$main"
wait_for "the main window back" viewable "$main"
docked_again
echo "tray-leaves-early: passed"
