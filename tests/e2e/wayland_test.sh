#!/usr/bin/env bash
# Starts quellar natively under a headless Weston compositor: it must come up without a word
# on the console, and the main window must be exposed at its size with its field painted
# (checked from inside by the window tests, since headless Weston has no input seat).
#
# usage: wayland_test.sh QUELLAR UI_TESTS
# exit: 0 passed, 1 failed, 77 Weston or Qt's Wayland plugin is missing (reported as skipped).
set -uo pipefail

app=$1
ui_tests=$2

command -v weston >/dev/null || { echo "SKIPPED: weston is not installed"; exit 77; }
# Qt names the platforms it has when it is asked for one it has not.
platforms=$(ulimit -c 0; QT_QPA_PLATFORM=quellar-no-such "$ui_tests" --gtest_list_tests 2>&1 |
    grep -i 'available platform plugins' || true)
[[ $platforms =~ [:,\ ]wayland[,.] ]] ||
    { echo "SKIPPED: Qt's Wayland plugin (qt6-wayland) is not installed"; exit 77; }

runtime=$(mktemp -d "${TMPDIR:-/tmp}/quellar-wayland.XXXXXX")
chmod 700 "$runtime"
socket=quellar-$$
weston_pid=
cleanup() {
    [[ -n $weston_pid ]] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$runtime"
}
trap cleanup EXIT

XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --use-pixman --socket="$socket" \
    --idle-time=0 >"$runtime/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [[ -S $runtime/$socket ]] && break
    sleep 0.1
done
if [[ ! -S $runtime/$socket ]]; then
    echo "FAIL: Weston did not come up"
    cat "$runtime/weston.log"
    exit 1
fi

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
unset DISPLAY
# In the sanitizer build, libwayland-client and Qt's Wayland plugin keep a few hundred bytes
# until exit, some of it from a module unloaded by then, so no suppression can name it. The
# same code is checked for leaks on the offscreen platform; here leak checking is off.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
failures=0

# The program itself: still running after three seconds, and silent.
"$app" >"$runtime/app.out" 2>"$runtime/app.err" &
app_pid=$!
sleep 3
if kill -0 "$app_pid" 2>/dev/null; then
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null
else
    wait "$app_pid"
    echo "FAIL: quellar ended under Wayland with status $?"
    failures=$((failures + 1))
fi
if [[ -s $runtime/app.err ]]; then
    echo "FAIL: quellar wrote to the console under Wayland:"
    cat "$runtime/app.err"
    failures=$((failures + 1))
fi

# The window, exposed at its size and painted, from inside.
filter='MainWindow.StartsStoppedWithAnEmptyFieldAndTheCountAtZero'
filter+=':MainWindow.ShowsTenByTenDeadCellsWithLinesAndNoFocusFrame'
filter+=':MainWindow.WindowHasItsCaptionClientSizeAndColours'
filter+=':MainWindow.EveryCaptionHasItsGlyphsAndFitsItsControl'
if ! "$ui_tests" --gtest_filter="$filter" >"$runtime/ui.out" 2>"$runtime/ui.err"; then
    echo "FAIL: the window tests failed under Wayland:"
    cat "$runtime/ui.out" "$runtime/ui.err"
    failures=$((failures + 1))
elif grep -q "qt.qpa" "$runtime/ui.err"; then
    echo "FAIL: Qt warned under Wayland:"
    cat "$runtime/ui.err"
    failures=$((failures + 1))
fi
grep -E "^\[ *(OK|PASSED) " "$runtime/ui.out"

[[ $failures -eq 0 ]] && echo "passed"
exit $((failures > 0))
