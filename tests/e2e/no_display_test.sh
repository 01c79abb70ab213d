#!/usr/bin/env bash
# Starts quellar where there is no display to show it on: with no display named at all, and
# with DISPLAY naming an X server that is not running. Either way it must say so on standard
# error and end with status 1, not crash; and the command it suggests must name this program.
#
# usage: no_display_test.sh QUELLAR
set -uo pipefail

app=$1
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A display number with no server behind it.
number=917
while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do number=$((number + 1)); done

run() { # env assignments...; sets status and err
    err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$app" 2>&1 >/dev/null)
    status=$?
}

run
[[ $status -eq 1 ]] || fail "with no display: status $status, expected 1"
grep -q "no graphical display found" <<<"$err" || fail "with no display: no message: $err"
suggested=$(sed -n 's/^  xvfb-run -a //p' <<<"$err")
[[ -x $suggested && $suggested -ef $app ]] ||
    fail "with no display: the suggested command names '$suggested', not this program"

run DISPLAY=":$number"
[[ $status -eq 1 ]] || fail "with DISPLAY=:$number and no server: status $status, expected 1"
grep -q "cannot open the display DISPLAY=:$number" <<<"$err" ||
    fail "with DISPLAY=:$number and no server: no message: $err"

if [[ $failures -gt 0 ]]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "passed"
