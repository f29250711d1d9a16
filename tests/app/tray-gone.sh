#!/bin/sh
# The real program under Xvfb with xfwm4 (or the window manager named after
# the tray), in a tray that goes away while the
# program is in it: "trayer", a tray that embeds icons; "panel", a panel
# whose tray talks to icons over D-Bus (xfce4-panel). The tray
# ends: the program comes back to the task bar, minimised (the time it takes
# is printed); brought back from there, the main window is where it was,
# the tablature window docked. A new tray then takes the icon at the next
# minimise.
# Every wait is for a condition, and all of them together stay inside the
# time the test is given; a failure names the tray and the step.
# Usage: tray-gone.sh <program> <trayer | panel>[.<window manager, xfwm4>] [seconds the whole test may take, 120]
set -eu
test_name=tray-gone
. "$(dirname "$0")/window-test.sh"

if [ "${1:-}" != "--inside" ]; then
    wm_of_kind="${2#*.}"
    [ "$wm_of_kind" != "$2" ] || wm_of_kind=xfwm4
    case "${2%%.*}" in
        trayer) prepare_session "$wm_of_kind" ;;
        panel) prepare_session "$wm_of_kind" xfce4-panel dbus-send ;;
        *) echo "$test_name: no such tray: $2"; exit 1 ;;
    esac
    # Some seconds are kept back for reporting a failure and cleaning up.
    deadline=$(($(date +%s) + ${3:-120} - 10))
    in_xvfb 1280x800 sh "$0" --inside "$1" "$tmp" "$deadline" "$2"
    exit $?
fi

prog="$2" tmp="$3" deadline="$4" kind="${5%%.*}" pid="" wm="" tray="" panel=""
wm_of_kind="${5#*.}"
[ "$wm_of_kind" != "$5" ] || wm_of_kind=xfwm4
trap 'end_processes $pid; end_panel "$panel"; end_processes $tray; end_processes $wm' EXIT
where=" with $kind under $wm_of_kind"

start_the_tray() {
    if [ "$kind" = trayer ]; then
        start_tray
    else
        xfce4-panel >"$tmp/trayer.log" 2>&1 &
        panel=$!
        wait_for "the panel's tray" panel_host_up
    fi
}
to_the_tray() {
    click_minimize
    if [ "$kind" = trayer ]; then
        in_the_tray
    else
        wait_for "the main window to leave for the panel's tray" hidden "$main"
        wait_for "the tablature window to go" hidden "$tab"
        wait_for "the icon to be registered with the panel" registered
    fi
}
end_the_tray() {
    if [ "$kind" = trayer ]; then
        end_processes "$tray"
        tray=""
    else
        end_panel "$panel"
        panel=""
    fi
}
settled_iconic() { iconic "$main" && hidden "$tab" && echo iconic; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_window_manager "$wm_of_kind"
begin "the tray"
start_the_tray
begin "start-up"
start_program
# Not where the window manager put it: a place of the user's.
xdotool windowmove "$main" 507 203
at_507() { [ "$(pos "$main")" = "507 203" ]; }
wait_for "the main window at 507 203 (it is at $(pos "$main"))" at_507
docked_again
for n in 1 2; do
    begin "to the tray ($n)"
    to_the_tray
    begin "the tray going ($n)"
    since=$(now_ms)
    end_the_tray
    wait_for "the main window back on the task bar, minimised" iconic "$main"
    took=$(($(now_ms) - since))
    wait_settled "the program to stay on the task bar" settled_iconic
    echo "the tray ended ($n): on the task bar, minimised, $took ms after the tray was told to end"
    begin "back from the task bar ($n)"
    xdotool windowactivate "$main"
    wait_for "the main window back" viewable "$main"
    docked_again
    wait_settled "the main window's place" pos "$main"
    [ "$settled" = "507 203" ] || fail "the main window came back at $settled, not where it was (507 203)"
    begin "a new tray ($n)"
    start_the_tray
done
to_the_tray
echo "tray-gone: passed with $kind under $wm_of_kind"
