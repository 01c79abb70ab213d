#!/usr/bin/env bash
# Starts quellar where there is no display to show it on: with no display named at all, with
# DISPLAY naming an X server that is not running, with the Wayland platform asked for and no
# compositor (DISPLAY set beside it), and with a platform Qt does not have. Each time it must
# say which display or platform failed on standard error and end with status 1, not crash; and
# the command it suggests must name this program.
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
grep -q "cannot open the X11 display (DISPLAY=:$number)" <<<"$err" ||
    fail "with DISPLAY=:$number and no server: no message: $err"

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
run QT_QPA_PLATFORM=wayland DISPLAY=":$number" XDG_RUNTIME_DIR="$runtime"
[[ $status -eq 1 ]] || fail "with Wayland and no compositor: status $status, expected 1"
grep -q "cannot open the Wayland display (WAYLAND_DISPLAY is not set)" <<<"$err" ||
    fail "with Wayland and no compositor: no message: $err"
! grep -q "quellar: .*DISPLAY=:$number" <<<"$err" ||
    fail "with Wayland and no compositor: it names DISPLAY, which was not tried: $err"

run QT_QPA_PLATFORM=nosuchplatform DISPLAY=":$number"
[[ $status -eq 1 ]] || fail "with an unknown platform: status $status, expected 1"
grep -q 'there is no Qt platform "nosuchplatform"' <<<"$err" ||
    fail "with an unknown platform: no message: $err"

# scripts/run.sh says so before it builds anything, and suggests no more than a virtual X server
# takes: its two packages where they are missing (as on a machine with only id, cat and dirname here).
run_sh=$(dirname "${BASH_SOURCE[0]}")/../../scripts/run.sh
bare=$(mktemp -d)
ln -s "$(command -v id)" "$(command -v cat)" "$(command -v dirname)" "$bare/"
for path in "$PATH" "$bare"; do
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH="$path" \
        "$BASH" "$run_sh" 2>&1 >/dev/null)
    status=$?
    suggested=$(grep -m1 'xvfb-run -a scripts/run.sh' <<<"$said")
    [[ $status -eq 1 && -n $suggested && $suggested != *setup.sh* ]] ||
        fail "run.sh with no display (PATH=$path): status $status, said: $said"
    if [[ $path == "$bare" ]]; then
        [[ $suggested == *"apt-get install -y --no-install-recommends xvfb xauth && "* ]] ||
            fail "run.sh without xvfb-run does not say what installs it: $suggested"
    fi
done
rm -rf "$bare"

if [[ $failures -gt 0 ]]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "passed"
