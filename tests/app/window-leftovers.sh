#!/bin/sh
# The last of the real-window tests: nothing of their sessions is left on the
# machine, neither a process (one whose environment names a session's
# folder) nor a session's folder. Each test ends its own session and fails
# where it cannot; this finds what a test stopped from outside (its time ran
# out) had no chance to end. What it finds it names, ends and removes, and
# fails. Only the sessions of the tests of one build count (their
# QF_WINDOW_TESTS_OF, set by ctest): others may be running at the same time.
# Usage: window-leftovers.sh
set -eu
test_name=window-leftovers
of="${QF_WINDOW_TESTS_OF:-}"
[ -n "$of" ] || { echo "$test_name: QF_WINDOW_TESTS_OF is not set (run it from ctest)"; exit 1; }
. "$(dirname "$0")/window-test.sh"

# Processes of a session of these tests, and folders of one.
left_processes() {
    for environ_ in $(grep -lzx "QF_WINDOW_TESTS_OF=$of" /proc/[0-9]*/environ 2>/dev/null); do
        grep -qz '^QF_WINDOW_SESSION=' "$environ_" 2>/dev/null || continue
        p_=${environ_#/proc/}
        echo "${p_%/environ}"
    done | tr '\n' ' '
}
left_folders() {
    for folder_ in "${TMPDIR:-/tmp}"/quillfret-window-test.*; do
        [ -d "$folder_" ] && [ "$(cat "$folder_/tests-of" 2>/dev/null)" = "$of" ] && echo "$folder_"
    done | tr '\n' ' '
}

status=0
processes=$(left_processes)
if [ -n "$processes" ]; then
    echo "$test_name: FAILED: left running by the real-window tests: $(describe_processes $processes)"
    end_processes "$processes"
    status=1
fi
folders=$(left_folders)
if [ -n "$folders" ]; then
    echo "$test_name: FAILED: left by the real-window tests: $folders"
    rm -rf $folders
    status=1
fi
[ "$status" -ne 0 ] || echo "$test_name: nothing of the real-window tests' sessions is left"
exit $status
