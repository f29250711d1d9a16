#!/bin/sh
# The real program under Xvfb with a window manager (openbox unless named) on a screen of
# 2560 x 1600 scaled by the toolkit: by the X resources' font resolution
# ("xft:192" for 2x, "xft:144" for 1.5x) or by the toolkit's own factor
# ("qt:2"). The tablature window starts docked at its exact offset; the main
# window is moved to a place of odd pixels, and the tablature window docks
# there exactly; then it is dragged by its title, in small steps and in one
# jump, down and back up, by exactly the pointer's motion in the screen's
# pixels, the tablature window following at its exact offset.
# Every wait is for a condition, and all of them together stay inside the
# time the test is given; a failure names the scale and the step.
# Usage: window-scaled.sh <program> <xft:dpi | qt:factor>[,window manager] [seconds the whole test may take, 120]
set -eu
test_name=window-scaled
. "$(dirname "$0")/window-test.sh"

if [ "${1:-}" != "--inside" ]; then
    prepare_session "$(echo "$2," | cut -d, -f2)"
    # Some seconds are kept back for reporting a failure and cleaning up.
    deadline=$(($(date +%s) + ${3:-120} - 10))
    in_xvfb 2560x1600 sh "$0" --inside "$1" "$tmp" "$deadline" "$2"
    exit $?
fi

prog="$2" tmp="$3" deadline="$4" scale="${5%%,*}" pid="" wm=""
trap 'end_processes $pid; end_processes $wm' EXIT
start_window_manager "$(echo "$5," | cut -d, -f2)"
where=" at scale $scale under $wm_name"

case "$scale" in
    xft:*)
        # What a desktop's settings put in the screen's resources.
        xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s\n' "${scale#xft:}")"
        dpi=${scale#xft:} factor=$((${scale#xft:} * 100 / 96)) ;;
    qt:*)
        export QT_SCALE_FACTOR="${scale#qt:}"
        dpi=96
        factor=$(echo "${scale#qt:}" | awk '{ printf "%d", $1 * 100 }') ;;
    *) fail "no such scale: $scale" ;;
esac
# The toolkit's drag distance in the screen's pixels: 10 of its pixels, more
# at a font resolution above 100, and one more for its rounding.
[ "$dpi" -ge 100 ] || dpi=100
drag_distance=$((((10 * dpi + 100) * factor + 9999) / 10000))

begin "start-up"
start_program
echo "started; the tablature window docked at the upper right, offset $docked"

# The main window's title, 30 x 10 of the toolkit's pixels from its corner.
title_x=$((30 * factor / 100)) title_y=$((10 * factor / 100))
for place in "301 201" "640 333"; do
    begin "the main window moved to $place"
    set -- $place
    xdotool windowmove "$main" "$1" "$2"
    at_place() { [ "$(pos "$main")" = "$place" ]; }
    wait_for "the main window at $place (it is at $(pos "$main"))" at_place
    wait_settled "the tablature window to dock" offset
    [ "$settled" = "$docked" ] || fail "the tablature window docked at offset $settled from the main window, not $docked"
    for drag in "12 1" "12 -1" "1 1" "1 -1"; do
        set -- $drag
        begin "dragging by the title in $1 step(s) from $(pos "$main")"
        drag_main "$title_x" "$title_y" "$2" "$1"
        wait_settled "the tablature window to follow" offset
        [ "$settled" = "$docked" ] || fail "the tablature window followed to offset $settled, not $docked"
    done
    echo "at $place: dragged by exactly the pointer's 60,30 and back, the tablature window at offset $docked"
done

begin "exiting"
click_exit() { click_main $((144 * factor / 100)) $((8 * factor / 100)); }
exit_program
echo "window-scaled: passed at scale $scale under $wm_name"
