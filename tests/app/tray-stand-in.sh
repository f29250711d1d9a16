#!/bin/sh
# The real program under Xvfb with xfwm4 and a stand-in for a panel's tray
# that talks to icons over D-Bus (a status-notifier watcher), at its worst:
#   leave  the tray ends just as it tells the program that it has the icon,
#          before the program has made sure: minimised by its Minimize
#          button, the program stays on the task bar, minimised (not hidden
#          for a tray that is gone), and brought back from there, its main
#          window comes back with the tablature window docked;
#   slow   the tray says whether it is there only 400 ms after it is asked,
#          as a loaded panel may: minimised, the program leaves the task bar
#          for the tray, and the icon's activation brings it back with the
#          tablature window docked.
# Every wait is for a condition, and all of them together stay inside the
# time the test is given; a failure names the step.
# Usage: tray-stand-in.sh <program> <stand_in_watcher> leave|slow [seconds the whole test may take, 120]
set -eu
test_name="tray-stand-in (${3:-})"
. "$(dirname "$0")/window-test.sh"

if [ "${1:-}" != "--inside" ]; then
    prepare_session xfwm4 dbus-send
    deadline=$(($(date +%s) + ${4:-120} - 10))
    in_xvfb 1280x800 sh "$0" --inside "$1" "$tmp" "$deadline" "$2" "$3"
    exit $?
fi

prog="$2" tmp="$3" deadline="$4" watcher_prog="$5" case="$6" pid="" wm="" watcher=""
test_name="tray-stand-in ($case)"
trap 'end_processes $pid; end_processes $watcher; end_processes $wm' EXIT
settled_iconic() { iconic "$main" && hidden "$tab" && echo iconic; }

start_window_manager xfwm4
begin "the tray"
case "$case" in
leave) "$watcher_prog" leave >"$tmp/watcher.log" 2>&1 & ;;
slow) "$watcher_prog" slow 400 >"$tmp/watcher.log" 2>&1 & ;;
*) fail "no such case: $case" ;;
esac
watcher=$!
watcher_ready() { grep -q '^ready$' "$tmp/watcher.log"; }
wait_for "the stand-in tray ($(cat "$tmp/watcher.log"))" watcher_ready
begin "start-up"
start_program
if [ "$case" = leave ]; then
    begin "minimise into the tray that leaves"
    click_minimize
    watcher_left() { grep -q '^left$' "$tmp/watcher.log"; }
    wait_for "the tray to be asked for the icon and leave" watcher_left
    wait_for "the main window on the task bar, minimised" iconic "$main"
    wait_settled "the program to stay on the task bar" settled_iconic
    begin "back from the task bar"
    xdotool windowactivate "$main"
else
    begin "minimise into the tray that answers late"
    click_minimize
    wait_for "the main window to leave for the tray" hidden "$main"
    wait_for "the icon to be registered with the tray" registered
    wait_for "the main window to leave the task bar (it stayed minimised)" not_iconic "$main"
    begin "back by the icon's activation"
    call_item org.kde.StatusNotifierItem.Activate int32:0 int32:0
fi
wait_for "the main window back" viewable "$main"
docked_again
echo "$test_name: passed"
