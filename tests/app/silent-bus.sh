#!/bin/sh
# A session bus that takes connections but does not answer (its daemon
# stopped, as on a machine too busy to run it): the real program under Xvfb
# with a window manager (openbox) on such a bus shows its main and tablature
# windows long before the toolkit's 25 s wait for a bus could have ended,
# and exits; the bus is then woken and is still the one the session uses.
# Usage: silent-bus.sh <program> [seconds the whole test may take, 120]
set -eu
test_name=silent-bus
. "$(dirname "$0")/window-test.sh"

if [ "${1:-}" != "--inside" ]; then
    run_inside 1280x800 "$1" "${2:-120}"
fi

prog="$2"
tmp="$3"
deadline="$4"
pid=""
wm=""
bus=""
trap 'end_processes $pid; end_processes $wm; end_processes $bus' EXIT

begin "the window manager"
start_window_manager openbox

begin "a session bus of the test's own, stopped"
dbus-daemon --config-file="$tmp/session-bus.conf" --nofork --print-address=3 3>"$tmp/bus-address" \
    >"$tmp/bus.log" 2>&1 &
bus=$!
addressed() { [ -s "$tmp/bus-address" ]; }
wait_for "the session bus's address" addressed
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$tmp/bus-address")
export DBUS_SESSION_BUS_ADDRESS
kill -STOP "$bus"

begin "start-up on the stopped bus"
"$prog" >>"$tmp/program.log" 2>&1 &
pid=$!
# 20 s: under the toolkit's own wait for an answer of the bus.
poll 400 shown '^Quillfret Pro$' || fail "no main window in 20 s: the start-up waits for the stopped bus"
poll 400 shown '^Tab Window$' || fail "no tablature window in 20 s: the start-up waits for the stopped bus"
main=$(find_window '^Quillfret Pro$')

begin "exit while the bus is stopped"
exit_program

begin "the bus woken"
kill -CONT "$bus"
dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.Peer.Ping >/dev/null ||
    fail "the woken bus does not answer"
echo "silent-bus: passed"
