#!/usr/bin/env bash
# Runs the program under valgrind memcheck: start-up, 100 generations and close. Three runs:
#   offscreen  bench/run_steps clicks "Следующий шаг" 100 times and closes the window
#   xvfb       the same in a private Xvfb, on the xcb platform
#   xvfb-real  quellar itself in that Xvfb, clicked 100 times with xdotool and closed as a
#              window manager closes a window
# Reports from Qt and the X libraries are suppressed by scripts/memcheck.supp, each explained
# there; any other error or leak fails the script. Takes about a minute; not part of the suite.
# Its own build (build-memcheck/, with debug information for the stacks); full logs are left in
# build-memcheck/memcheck/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
root=$PWD

cmake -S . -B build-memcheck -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-memcheck -j"$(nproc)" --target quellar run_steps xclose >/dev/null

logs=$root/build-memcheck/memcheck
rm -rf "$logs" && mkdir -p "$logs"
# shellcheck disable=SC2054 # the commas belong to valgrind's options
valgrind=(valgrind --tool=memcheck --leak-check=full
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,indirect,possible
    --num-callers=40 --suppressions="$root/scripts/memcheck.supp" --gen-suppressions=all
    --error-exitcode=99)
# Without a session bus libdbus would start one, and that child's own leaks would be reported.
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent

failed=0
report() { # NAME LOG STATUS
    echo "--- $1 (exit status $3)"
    grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|suppressed:' "$2" |
        sed 's/^==[0-9]*== *//'
    if [[ $3 -ne 0 ]] || ! grep -q 'ERROR SUMMARY: 0 errors' "$2"; then
        echo "FAIL: $1; see $2"
        failed=1
    fi
}

echo "=== offscreen"
status=0
QT_QPA_PLATFORM=offscreen "${valgrind[@]}" --log-file="$logs/offscreen.log" \
    build-memcheck/bench/run_steps 100 || status=$?
report offscreen "$logs/offscreen.log" "$status"

echo "=== Xvfb"
(
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/quellar-memcheck.XXXXXX")
    WINDOW_DEADLINE=120 # valgrind starts the program some twenty times slower
    EXIT_DEADLINE=120
    # shellcheck source=../tests/e2e/xsession.sh
    source tests/e2e/xsession.sh
    trap xsession_cleanup EXIT
    require_tools Xvfb xdotool valgrind
    start_xvfb 1280x1024x24

    status=0
    QT_QPA_PLATFORM=xcb "${valgrind[@]}" --log-file="$logs/xvfb.log" build-memcheck/bench/run_steps 100 ||
        status=$?
    report xvfb "$logs/xvfb.log" "$status"

    # start_app runs one executable; this one is quellar under valgrind, in the same process.
    cat >"$tmp/quellar" <<WRAPPER
#!/bin/sh
exec ${valgrind[*]} --log-file=$logs/xvfb-real.log $root/build-memcheck/app/quellar
WRAPPER
    chmod +x "$tmp/quellar"
    start_app "$tmp/quellar"
    wait_for_window
    # "Следующий шаг" at the middle of its place in the layout (464, 503, 96 x 25).
    xdotool mousemove --window "$window" 512 515 click --repeat 100 --delay 20 1
    close_window "$root/build-memcheck/tests/e2e/xclose"
    report xvfb-real "$logs/xvfb-real.log" "$app_status"
    exit $failed
) || failed=1
exit $failed
