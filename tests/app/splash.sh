#!/bin/sh
# The splash is drawn: the real program under Xvfb, with a stand-in window
# manager (splash-watch) that keeps what the splash held on the screen until
# the moment it went, and judges it: the splash's background and fretboard,
# and its name, version and line under them as lines of text.
# Usage: splash.sh <program> <splash-watch> [seconds the whole test may take, 120]
set -eu
test_name=splash
. "$(dirname "$0")/window-test.sh"

if [ "${1:-}" != "--inside" ]; then
    deadline=$(($(date +%s) + ${3:-120} - 10))
    prepare_session
    in_xvfb 1280x800 sh "$0" --inside "$1" "$2" "$tmp" "$deadline"
    exit $?
fi

prog="$2"
watch="$3"
tmp="$4"
deadline="$5"
pid=""
watcher=""
trap 'kill $pid $watcher 2>/dev/null || true' EXIT

begin "the stand-in window manager"
"$watch" $((deadline - $(date +%s))) >"$tmp/watch.log" 2>&1 &
watcher=$!
ready() { grep -q '^ready$' "$tmp/watch.log" || ! kill -0 "$watcher"; }
wait_for "the stand-in window manager" ready
grep -q '^ready$' "$tmp/watch.log" || fail "$(cat "$tmp/watch.log")"

begin "start-up"
"$prog" >>"$tmp/program.log" 2>&1 &
pid=$!
status=0
wait "$watcher" || status=$?
watcher=""
saw=$(tail -n 1 "$tmp/watch.log")
[ "$status" -eq 0 ] || fail "the splash was not drawn before it went: $saw"
echo "$saw"
