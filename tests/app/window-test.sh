# Shared by the tests of the real program under Xvfb, sourced by each: the
# set-up before the X server starts, the steps and waits inside it, and the
# end of the session. The test sets `test_name` before sourcing; inside,
# `tmp`, `deadline` and `pid` are the test's own, and `where` may name more
# of a failure's place.

# Outside: the tools are there, a fresh folder in `tmp` holds a private
# session, and the program will use the X server. The window managers the
# test starts, "openbox" when none is named. Every process started from here
# on, also those the session's bus starts, carries the folder's name
# (QF_WINDOW_SESSION): at the exit the session ends, and the test fails where
# any of them or the folder is left (end_session).
prepare_session() {
    for tool in Xvfb dbus-run-session trayer xdotool xwininfo xprop ${*:-openbox}; do
        command -v "$tool" >/dev/null || { echo "$test_name: $tool is missing (scripts/install-deps)"; exit 1; }
    done
    tmp="$(mktemp -d "${TMPDIR:-/tmp}/quillfret-window-test.XXXXXX")"
    trap end_session EXIT
    trap 'exit 1' HUP INT TERM
    # What the suite's last test looks for (window-leftovers.sh).
    printf '%s\n' "${QF_WINDOW_TESTS_OF:-}" >"$tmp/tests-of"
    export QF_WINDOW_SESSION="$tmp"
    . "$(dirname "$0")/../../scripts/private-session.sh"
    private_session "$tmp"
    export QT_QPA_PLATFORM=xcb HOME="$tmp"
    unset WAYLAND_DISPLAY XDG_SESSION_TYPE DBUS_SESSION_BUS_ADDRESS
    # Under the leak checker: the toolkit is built without frame pointers, so
    # only the slow unwinder gives a leak inside it the stack that lets
    # scripts/lsan.supp name one of its functions instead of its library.
    [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
}

# A process runs (a child that has ended but is not yet waited for does not).
running() {
    state_=$(ps -o stat= -p "$1" 2>/dev/null) && [ -n "$state_" ] && [ "${state_#Z}" = "$state_" ]
}
# Waits for processes (their ids) to end, polling every 50 ms up to a number
# of polls; fails where one still runs then.
ended_within() {
    polls_="$1"; shift
    for p_ in "$@"; do
        while running "$p_"; do
            polls_=$((polls_ - 1))
            [ "$polls_" -gt 0 ] || return 1
            sleep 0.05
        done
    done
}
# Ends processes (their ids; empty ones are skipped) with SIGTERM, one
# stopped with SIGSTOP woken first, and waits up to five seconds for them;
# one that is still there then is killed. Children of the shell are reaped.
end_processes() {
    set -- $*
    [ $# -gt 0 ] || return 0
    for p_ in "$@"; do kill -CONT "$p_" 2>/dev/null || true; kill "$p_" 2>/dev/null || true; done
    if ! ended_within 100 "$@"; then
        for p_ in "$@"; do
            ! running "$p_" || { echo "($test_name: $(ps -o comm= -p "$p_") ($p_) did not end by SIGTERM in 5 s: killed)"; kill -KILL "$p_" 2>/dev/null || true; }
        done
        ended_within 40 "$@" || true
    fi
    for p_ in "$@"; do wait "$p_" 2>/dev/null || true; done
}
# Ends a panel (its id) by its own quit: a SIGTERM can hang xfce4-panel for
# good, its handler quitting the main loop from inside it. Where it has not
# quit in five seconds, it is ended as any other process.
end_panel() {
    [ -n "${1:-}" ] || return 0
    running "$1" || { wait "$1" 2>/dev/null || true; return 0; }
    xfce4-panel --quit >/dev/null 2>&1 &
    quit_=$!
    ended_within 100 "$1" || echo "($test_name: the panel did not quit in 5 s)"
    end_processes "$quit_" "$1"
}

# The processes of the session, wherever they have moved since they started:
# those whose environment names its folder. Asked from a process without that
# name, so as not to find the asking itself.
session_processes() {
    env -u QF_WINDOW_SESSION sh -c \
        'grep -lzx "QF_WINDOW_SESSION=$1" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3 | tr "\n" " "' _ "$tmp"
}
describe_processes() {
    for p_ in "$@"; do printf '%s (%s) ' "$(ps -o args= -p "$p_" 2>/dev/null | cut -c1-80)" "$p_"; done
}
# Outside, at the test's exit: every process of the session has ended (the
# test ends what it started; the services the session's bus started, such
# as xfconfd and the accessibility bus, end once the bus has gone, and may
# write into the folder until then), then the folder is removed. A process
# still there after five seconds, or a folder that stays, is a fault: the
# test fails, naming it, and ends it.
end_session() {
    status_=$?
    trap - EXIT
    polls_=100
    left_=$(session_processes)
    while [ -n "$left_" ] && [ "$polls_" -gt 0 ]; do
        sleep 0.05
        polls_=$((polls_ - 1))
        left_=$(session_processes)
    done
    if [ -n "$left_" ]; then
        echo "$test_name: FAILED: left running at the end of the session: $(describe_processes $left_)"
        end_processes "$left_"
        status_=1
    fi
    rm -rf "$tmp" 2>/dev/null || true
    if [ -e "$tmp" ]; then
        echo "$test_name: FAILED: the session's folder $tmp is left: $(find "$tmp" | head -n 5 | tr '\n' ' ')"
        status_=1
    fi
    exit $status_
}
# Outside: a command on the test's X server.
on_display() { env DISPLAY=":$(cat "$tmp/display")" XAUTHORITY="$tmp/no-xauthority" "$@"; }
# Runs the rest of the command line under an X server of the given screen
# ("1280x800") with a session bus of its own (some window managers and panels
# need one). The server takes the first free display itself and says which:
# servers started at once by other tests never end up sharing one (a
# display chosen from outside can be taken in between, and the test then
# talks to another test's server, or to none).
in_xvfb() {
    screen_="$1"; shift
    : >"$tmp/display"
    # Without -noreset the server resets whenever its last client leaves (a
    # poll's xprop before the window manager is up), and drops a client
    # whose connection it is still setting up then: the window manager.
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${screen_}x24" 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
    xvfb_=$!
    since_=$(date +%s)
    until [ -s "$tmp/display" ]; do
        if ! kill -0 "$xvfb_" 2>/dev/null || [ "$(date +%s)" -ge $((since_ + 30)) ]; then
            echo "$test_name: FAILED: the X server did not start: $(tail -n 5 "$tmp/xvfb.log")"
            end_processes "$xvfb_"
            return 1
        fi
        sleep 0.05
    done
    status_=0
    bus_config_=""
    [ ! -f "$tmp/session-bus.conf" ] || bus_config_="--config-file=$tmp/session-bus.conf"
    on_display dbus-run-session $bus_config_ -- "$@" &
    inside_=$!
    watchdog "$inside_" &
    watchdog_=$!
    wait "$inside_" || status_=$?
    kill "$watchdog_" 2>/dev/null || true
    wait "$watchdog_" 2>/dev/null || true
    end_processes "$xvfb_"
    return $status_
}
# Outside, beside the test under its X server: the test's own waits end at
# its deadline, so a test still running a few seconds after it is held by a
# command that does not return. What each process of the session is doing
# then is told, newest last (the command that hung, the program, the window
# manager), and whether the X server still answers, before ctest's timeout
# ends the test without a word.
watchdog() {
    [ -n "${deadline:-}" ] || return 0
    while [ "$(date +%s)" -lt $((deadline + 3)) ]; do
        running "$1" || return 0
        sleep 0.5
    done
    running "$1" || return 0
    echo "$test_name: the test still runs $(($(date +%s) - deadline)) s past its deadline; what its processes are doing:"
    left_=$(session_processes)
    [ -z "$left_" ] || ps -o pid=,ppid=,stat=,wchan:24=,etimes=,args= --sort=start_time -p "$(echo $left_ | tr ' ' ',')" |
        cut -c1-200 | sed 's/^/    /'
    if on_display timeout 2 xprop -root _NET_ACTIVE_WINDOW >/dev/null 2>&1; then
        echo "    (the X server answers)"
    else
        echo "    (the X server did not answer in 2 s: held by a grab, or stopped)"
    fi
}

# Outside, for a test of one screen: `run_inside <screen> <program> [seconds
# the whole test may take, 120]` prepares the session and runs the script
# again under an X server, as `<script> --inside <program> <folder>
# <deadline>`, and ends with its status. Some seconds are kept back from the
# deadline for reporting a failure and cleaning up.
run_inside() {
    deadline=$(($(date +%s) + ${3:-120} - 10))
    prepare_session
    status_=0
    in_xvfb "$1" sh "$0" --inside "$2" "$tmp" "$deadline" || status_=$?
    exit $status_
}

step="starting"
fail() {
    echo "$test_name: FAILED${where:-} in step \"$step\": $*"
    echo "--- the windows and the tray:"; windows_state 2>&1 || true
    echo "--- program output:"; cat "$tmp/program.log" 2>/dev/null || true
    echo "--- window manager output:"; tail -n 20 "$tmp/wm.log" 2>/dev/null || true
    [ ! -s "$tmp/trayer.log" ] || { echo "--- panel output:"; tail -n 20 "$tmp/trayer.log"; }
    exit 1
}
begin() {
    step="$1"
    [ "$(date +%s)" -lt "$deadline" ] || fail "no time left for it"
}

# Polls a condition (a shell command) every 50 ms, up to a number of polls
# and never past the deadline.
poll() {
    polls_="$1"; shift
    polled_=0
    until "$@" >/dev/null 2>&1; do
        polled_=$((polled_ + 1))
        [ "$polled_" -lt "$polls_" ] && [ "$(date +%s)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
# True while the program runs (or none was started, or it is being left) and
# there is time left for a wait that began at `since_`: up to 30 s and never
# past the deadline.
may_wait() {
    [ -z "${pid:-}" ] || [ -n "${leaving:-}" ] || kill -0 "$pid" 2>/dev/null || fail "the program ended"
    now_=$(date +%s)
    [ "$now_" -lt $((since_ + 30)) ] && [ "$now_" -lt "$deadline" ]
}
# Waits for a condition (a shell command), or the test fails.
wait_for() {
    what="$1"; shift
    since_=$(date +%s)
    until "$@" >/dev/null 2>&1; do
        may_wait || fail "timed out waiting for $what"
        sleep 0.05
    done
}

# Waits for a state to settle: what a shell command prints (and succeeds
# with) the same at every look for half a second; a glimpse of a state the
# window manager or the program is only passing through does not count. The
# state in `settled`; where none settles in time, the test fails with the
# last one seen.
wait_settled() {
    what="$1"; shift
    since_=$(date +%s) last_="" from_=""
    while :; do
        now_ms_=$(($(date +%s%N) / 1000000))
        if ! seen_=$("$@" 2>/dev/null); then
            from_=""
        elif [ -z "$from_" ] || [ "$seen_" != "$last_" ]; then
            from_=$now_ms_
        elif [ $((now_ms_ - from_)) -ge 500 ]; then
            break
        fi
        last_="$seen_"
        may_wait || fail "timed out waiting for $what (last seen: $last_)"
        sleep 0.05
    done
    settled="$last_"
}

find_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
shown() { [ -n "$(find_window "$1")" ]; }
gone() { ! shown "$1"; }
# The pointer to a place of the screen (a move with --sync to where the
# pointer already is would wait for motion that never comes).
point() {
    [ "$(xdotool getmouselocation | cut -d' ' -f1,2)" = "x:$1 y:$2" ] || xdotool mousemove --sync "$1" "$2"
}

# Starts a window manager ("openbox", "xfwm4", "metacity" or "mutter"; its
# process in `wm`, its name in `wm_name`) and waits until it manages the
# screen. Openbox goes without edge resistance: it would hold a window back
# where its edge meets another's or the screen's, and the places a test
# expects would depend on it.
# Openbox names its check window before it has started up: requests that
# come in meanwhile (a tray mapping its window) can be left in its own queue,
# unanswered until some later event wakes it. It manages the screen once it
# has run its start-up command, which it does as it enters its event loop.
start_window_manager() {
    wm_name="${1:-openbox}"
    rm -f "$tmp/wm-up"
    case "$wm_name" in
        openbox)
            cat >"$tmp/openbox-rc.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <resistance><strength>0</strength><screen_edge_strength>0</screen_edge_strength></resistance>
</openbox_config>
RC
            openbox --config-file "$tmp/openbox-rc.xml" --startup "touch '$tmp/wm-up'" >"$tmp/wm.log" 2>&1 & ;;
        xfwm4) xfwm4 --replace --compositor=off >"$tmp/wm.log" 2>&1 & ;;
        metacity) metacity --replace >"$tmp/wm.log" 2>&1 & ;;
        mutter) mutter --x11 --replace >"$tmp/wm.log" 2>&1 & ;;
        *) fail "no such window manager: $wm_name" ;;
    esac
    wm=$!
    # Managing once its check window carries its name (openbox: and it has
    # started up).
    wm_running() {
        check_=$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '/window id/ { print $NF }')
        [ -n "$check_" ] && xprop -id "$check_" _NET_WM_NAME | grep -q '"' &&
            { [ "$wm_name" != openbox ] || [ -e "$tmp/wm-up" ]; }
    }
    begin "the window manager ($wm_name)"
    poll 600 wm_running || fail "timed out waiting for the window manager $wm_name: $(display_state)"
}
# What the window system says of the program's windows and the tray, for a
# failure's message.
windows_state() {
    for w_ in ${main:-} ${tab:-} ${about:-} ${namebox:-}; do
        echo "window $w_ \"$(xdotool getwindowname "$w_" 2>/dev/null)\": $(xwininfo -id "$w_" 2>&1 |
            grep -E 'Map State|Absolute' | tr -s ' \n' ' ')$(xprop -id "$w_" WM_STATE _NET_WM_STATE 2>&1 |
            grep -E 'window state|_NET_WM_STATE' | tr -s '\t\n' '  ')"
    done
    if [ -n "${tray:-}" ]; then
        kill -0 "$tray" 2>/dev/null && echo "the tray runs" || echo "the tray has ended"
        echo "the icon: ${icon:-none seen} $(tray_icon 2>/dev/null)"
    fi
    echo "active: $(xdotool getactivewindow 2>&1)"
}
# What the X server and its display look like, for a message.
display_state() {
    n_=${DISPLAY#:}
    echo "display $DISPLAY: $(xdpyinfo 2>&1 | head -n 1); socket $(ls -l "/tmp/.X11-unix/X$n_" 2>&1);" \
        "lock $(tr -d ' ' <"/tmp/.X$n_-lock" 2>&1); server log: $(tr '\n' ' ' <"$tmp/xvfb.log")"
}

# --- The program's windows, once `main` and `tab` hold their ids.

# Position of a window's client area on the screen: "x y"; fails for a
# window that is gone.
pos() {
    info_=$(xwininfo -id "$1" 2>/dev/null) || return 1
    echo "$info_" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}'
}
# The frame the window manager put round a window: "left right top bottom".
extents() {
    set -- $(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ,)
    [ $# -eq 4 ] || return 1
    echo "$@"
}
framed() { extents "$1" >/dev/null && [ "$(extents "$1")" != "0 0 0 0" ]; }
offset() {
    set -- $(pos "$main") $(pos "$tab")
    echo "$(($3 - $1)) $(($4 - $2))"
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
hidden() { ! viewable "$1"; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q Iconic; }
not_iconic() { ! iconic "$1"; }
still_docked() { [ "$(offset)" = "$docked" ]; }
# The pointer to a place of the main window (pixels from its top left).
point_main() {
    set -- $(pos "$main") "$1" "$2"
    point $(($1 + $3)) $(($2 + $4))
}
# The main window under the pointer, and no other (such as the frame of a
# window just closed, which the window manager has not yet taken away).
pointer_on_main() {
    under_=$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')
    [ "$under_" = "$main" ] || xwininfo -tree -id "$under_" 2>/dev/null | grep -qi "^ *$(printf '0x%x' "$main") "
}
# A click there reaches the main window.
click_main() {
    point_main "$1" "$2"
    wait_for "the main window under the pointer at $1,$2" pointer_on_main
    xdotool click 1
}
# The title bar's buttons: Help at 1530 twips, Minimize at 1785, Exit at 2040
# (16 pixels wide); "Menu" and "Window" below the title.
click_help() { click_main 110 8; }
click_minimize() { click_main 127 8; }
click_exit() { click_main 144 8; }
click_menu() { click_main 30 36; }
click_window() { click_main 94 36; }
# A popup menu: a window of the program's on screen besides its two.
menu_shown() {
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        [ "$w" = "$main" ] || [ "$w" = "$tab" ] || return 0
    done
    return 1
}
menu_gone() { ! menu_shown; }
# The window manager's own close (what its title bar's Close does).
wm_close() { wmctrl -i -c "$1"; }
# Which of two windows is higher in the window manager's stacking order.
above() {
    xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | cut -d'#' -f2 |
        awk -v top="$(printf '0x%x' "$1")" -v below="$(printf '0x%x' "$2")" \
            '{ for (i = 1; i <= NF; i++) { if ($i == top) t = i; if ($i == below) b = i } } END { exit !(t && b && t > b) }'
}

# A window that has a frame, can be moved and closed, and offers no minimise
# (minimised, a tool window or a modal box takes the whole program with it)
# and no maximise.
close_no_minimise() {
    wait_for "a frame round $2" framed "$1"
    actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
    for action in CLOSE MOVE; do
        echo "$actions" | grep -q "_NET_WM_ACTION_$action" || fail "$2 offers no $action: $actions"
    done
    if echo "$actions" | grep -Eq '_NET_WM_ACTION_(MINIMIZE|MAXIMIZE)'; then
        fail "$2 can be minimised or maximised: $actions"
    fi
}

# A modal box keeps the size it opens at: its size hints give the same
# minimum and maximum, its own; its Motif hints offer moving and closing and
# no resizing, minimising or maximising (and no handle to resize by); and the
# window manager offers no resize.
fixed_size() {
    set -- "$1" "$2" $(xwininfo -id "$1" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w, h}')
    hints=$(xprop -id "$1" WM_NORMAL_HINTS)
    least=$(echo "$hints" | sed -n 's/.*minimum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
    most=$(echo "$hints" | sed -n 's/.*maximum size: \([0-9]*\) by \([0-9]*\).*/\1 \2/p')
    [ "$least" = "$3 $4" ] && [ "$most" = "$3 $4" ] ||
        fail "$2 ($3 x $4) can be resized: its size hints give minimum ${least:-none}, maximum ${most:-none}"
    motif=$(xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ,)
    set -- "$1" "$2" $motif
    [ $# -ge 5 ] || fail "$2 has no Motif hints"
    # Flags (1 functions, 2 decorations), functions (1 all but those named,
    # 2 resize, 8 minimise, 16 maximise), decorations (4 resize handle, 32
    # minimise, 64 maximise).
    [ $(($3 & 1)) -eq 1 ] && [ $(($4 & (1 | 2 | 8 | 16))) -eq 0 ] &&
        { [ $(($3 & 2)) -eq 0 ] || [ $(($5 & (4 | 32 | 64))) -eq 0 ]; } ||
        fail "$2 offers resizing, minimising or maximising in its Motif hints: $motif"
    ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_RESIZE ||
        fail "$2 can be resized: $(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)"
}

# The about box, from the Help button's menu (its last item).
open_about() {
    click_help
    wait_for "the help menu" menu_shown
    xdotool key Up Return
    wait_for "the about box" shown '^About Quillfret$'
    about=$(find_window '^About Quillfret$')
}

# Starts the program (`prog`; its process in `pid`) and waits for its main
# and tablature windows (`main`, `tab`).
start_with_windows() {
    "$prog" >>"$tmp/program.log" 2>&1 &
    pid=$!
    wait_for "the main window" shown '^Quillfret Pro$'
    wait_for "the tablature window" shown '^Tab Window$'
    main=$(find_window '^Quillfret Pro$')
    tab=$(find_window '^Tab Window$')
}
# Starts the program and waits for both its windows, the tablature window
# docked at the upper right of the main window: its frame against the main
# window's right edge, tops level.
start_program() {
    start_with_windows
    width=$(xwininfo -id "$main" | awk '/Width:/{print $2}')
    wait_for "a frame round the tablature window" framed "$tab"
    docked_right() {
        set -- $(extents "$tab")
        [ "$(offset)" = "$((width + $1)) $3" ]
    }
    wait_for "the tablature window docked at the upper right (offset $(offset), frame $(extents "$tab"))" docked_right
    docked="$(offset)"
}

# The tablature window back on screen and docked where it was; when it is
# slow to get there, what the window system says of both windows is logged.
docked_again() {
    wait_for "the tablature window to come back" viewable "$tab"
    poll 40 still_docked || for w_ in "$main" "$tab"; do
        xwininfo -id "$w_" | grep -E "Abs|Map"; xprop -id "$w_" _NET_FRAME_EXTENTS WM_STATE
    done
    wait_for "the tablature window docked again (offset $(offset), was $docked)" still_docked
}

# Drags the main window by the place (x, y) of it by (60, 30) pixels times a
# sign (1: to the lower right, -1: back to the upper left), in a number of
# equal steps (12: steps of 5 by 2 or 3 pixels; 1: a single jump). The point
# grabbed stays under the pointer: once the pointer is beyond the drag
# distance (`drag_distance`, 10 pixels unless set; twice that on a screen
# scaled 2x), at each step and at the end the window has moved by
# exactly the pointer's motion, and the tablature window follows it (unless
# `unfollowed` is set: near the screen's edge it docks elsewhere).
drag_main() {
    set -- $(pos "$main") "$1" "$2" "$3" "$4"
    x0=$1 y0=$2 px=$(($1 + $3)) py=$(($2 + $4)) sign=$5 steps=$6
    moved_by() { [ "$(pos "$main")" = "$((x0 + $1 * sign)) $((y0 + $2 * sign))" ]; }
    point $px $py
    xdotool mousedown 1
    n=1
    while [ $n -le "$steps" ]; do
        dx=$((60 * n / steps)) dy=$((30 * n / steps))
        xdotool mousemove --sync $((px + dx * sign)) $((py + dy * sign))
        if [ $((dx + dy)) -ge "${drag_distance:-10}" ]; then
            wait_for "the main window to move by the pointer's $dx,$dy at step $n of $steps (it is at $(pos "$main"), from $x0 $y0)" \
                moved_by $dx $dy
        fi
        n=$((n + 1))
    done
    xdotool mouseup 1
    wait_for "the main window to stay where it was dragged (it is at $(pos "$main"), from $x0 $y0)" moved_by 60 30
    [ -n "${unfollowed:-}" ] || wait_for "the tablature window to follow" still_docked
    moved_by 60 30 || fail "the main window moved on to $(pos "$main") after the drag from $x0 $y0"
}

exit_program() {
    click_exit
    ended() { ! kill -0 "$pid" 2>/dev/null; }
    leaving=1
    wait_for "the program to exit" ended
    leaving=""
    wait "$pid" || fail "the program exited with status $?"
    pid=""
}

# --- A tray that embeds icons (trayer), once `tray` holds its process.

start_tray() {
    trayer --edge top --align right --widthtype request --height 24 >"$tmp/trayer.log" 2>&1 &
    tray=$!
    tray_up() { xdotool search --onlyvisible --class trayer | grep -q .; }
    wait_for "the tray" tray_up
}
# The icon: the program's window inside the tray (deeper in the window tree
# than the windows of the screen).
tray_icon() {
    xwininfo -root -tree | awk -v main="$(printf '0x%x' "$main")" \
        '/"Quillfret Pro": \("quillfret-pro"/ && $1 != main && match($0, /^ +/) && RLENGTH > 6 { print $1; exit }'
}
icon_shown() { icon=$(tray_icon) && [ -n "$icon" ] && viewable "$icon"; }
icon_gone() { ! icon_shown; }
# A property of the status-notifier watcher (a panel's tray that talks over
# D-Bus) as dbus-send prints it; nothing while there is none.
watcher_property() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher "string:$1" 2>/dev/null
}
watcher_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.kde.StatusNotifierWatcher | grep -q true
}
# A panel's status-notifier watcher is up before the panel's tray has
# registered as its host; the tray is there for the program only once it has.
panel_host_up() { watcher_property IsStatusNotifierHostRegistered | grep -q 'boolean true'; }
# The first icon registered with the watcher: its bus name and path ("name/path").
watcher_item() { watcher_property RegisteredStatusNotifierItems | awk -F'"' '/string "/ { print $2; exit }'; }
registered() { [ -n "$(watcher_item)" ]; }
# A method of that icon, as the panel would call it.
call_item() {
    it_=$(watcher_item)
    dbus-send --session --print-reply --dest="${it_%%/*}" "/${it_#*/}" "$@" >/dev/null
}
# The menu: the program's other window on screen, not a tooltip.
tray_menu() {
    for w in $(xwininfo -root -tree | awk '/\("quillfret-pro"/ { print $1 }'); do
        [ "$w" = "$icon" ] && continue
        viewable "$w" && ! xprop -id "$w" _NET_WM_WINDOW_TYPE | grep -q TOOLTIP && echo "$w"
    done | head -n 1
}
menu_open() { [ -n "$(tray_menu)" ]; }
# Right-click the icon once it has settled in its place, then click the
# menu's one item once the menu has settled in its place. The main window
# comes back, the tablature window docked and the icon gone.
restore_from_tray() {
    wait_for "the tray icon" icon_shown
    wait_settled "the tray icon's place" pos "$icon"
    set -- $settled
    point $(($1 + 8)) $(($2 + 8))
    xdotool click 3
    wait_for "the tray menu" menu_open
    menu=$(tray_menu)
    wait_settled "the tray menu's place" pos "$menu"
    set -- $settled
    point $(($1 + 30)) $(($2 + 11))
    xdotool click 1
    wait_for "the tray menu to bring the main window back" viewable "$main"
    docked_again
    wait_for "the tray icon to go" icon_gone
}
# The program in the tray: both windows gone and no task-bar entry. A
# minimise by the window manager hides the tablature window with the main
# window (it belongs to it) before the program has answered, so the main
# window is iconic until the program puts it away; it must not stay so.
in_the_tray() {
    wait_for "the main window to leave for the tray" hidden "$main"
    wait_for "the tablature window to go" hidden "$tab"
    wait_for "the tray icon" icon_shown
    wait_for "the main window to leave the task bar for the tray (it stayed minimised)" not_iconic "$main"
}
# Whether a window is the active one.
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
# Where the program is (with a box open, the box's id): "away" (no window of
# it on the screen: minimised, or in the tray) or "here" (the main window on
# the screen, and the box above it and active); anything else fails, and says
# what it is.
program_state() {
    if hidden "$main" && hidden "$tab" && { [ -z "${1:-}" ] || hidden "$1"; }; then
        echo away
    elif viewable "$main" && not_iconic "$main" &&
        { [ -z "${1:-}" ] || { viewable "$1" && is_active "$1" && above "$1" "$main"; }; }; then
        echo here
    else
        echo "neither: $(windows_state 2>&1 | tr -s '\n\t' '  ')"
        return 1
    fi
}

# The program on the task bar: the main window minimised, the tablature
# window gone.
on_the_task_bar() {
    wait_for "the main window to minimise" iconic "$main"
    wait_for "the tablature window to go" hidden "$tab"
}
