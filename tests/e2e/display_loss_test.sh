#!/usr/bin/env bash
# Takes the display away under quellar's open window: the X server killed (SIGKILL, and in a
# second round SIGTERM), then the Wayland compositor. Like a bare Qt window, quellar must say
# the connection broke and end with status 1; no crash and no sanitizer report on the way out.
#
# usage: display_loss_test.sh QUELLAR
# exit: 0 passed, 1 failed, 77 Xvfb or xdotool is missing (CTest reports the test as skipped).
# Without Weston or Qt's Wayland plugin only the X rounds run.
set -uo pipefail

if [[ $# -ne 1 ]]; then
    echo "usage: $0 QUELLAR" >&2
    exit 1
fi
app=$1

# shellcheck source=xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
base=$(mktemp -d "${TMPDIR:-/tmp}/quellar-e2e.XXXXXX")
tmp=$base
weston_pid=
cleanup() {
    local status=$?
    if [[ -n $weston_pid ]]; then
        kill -KILL "$weston_pid" 2>/dev/null
        wait "$weston_pid" 2>/dev/null
    fi
    if [[ $tmp != "$base" && -s $tmp/app.log ]]; then
        echo "--- quellar's output ($(basename "$tmp")) ---"
        grep -v '^\[' "$tmp/app.log" # without the Wayland protocol trace
    fi
    tmp=$base
    return_status() { return "$1"; }
    return_status "$status"
    xsession_cleanup
}
trap cleanup EXIT
require_tools Xvfb xdotool

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Waits for quellar to end on its own and checks how it ended. $1 names the round, $2 is what
# Qt says when the connection breaks.
check_ending() {
    local round=$1 message=$2 deadline=$((SECONDS + EXIT_DEADLINE)) bad=$failures
    while app_running; do
        if ((SECONDS >= deadline)); then
            fail "$round: quellar was still running ${EXIT_DEADLINE} s after losing its display"
            return
        fi
        sleep 0.1
    done
    reap_app
    ((app_status == 1)) || fail "$round: quellar ended with status $app_status, expected 1"
    grep -qF "$message" "$tmp/app.log" || fail "$round: quellar did not say '$message'"
    ! grep -qE 'Sanitizer|runtime error:' "$tmp/app.log" || fail "$round: a sanitizer report"
    if ((failures > bad)); then
        echo "--- quellar's output ---"
        grep -v '^\[' "$tmp/app.log" # without the Wayland protocol trace
        echo "---"
    else
        echo "ok: $round: status 1, no crash"
    fi
    tmp=$base
}

for signal in KILL TERM; do
    tmp=$base/x11-$signal
    mkdir "$tmp"
    start_xvfb 1280x1024x24
    start_app "$app"
    wait_for_window
    kill -"$signal" "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
    # A killed server leaves its lock and socket behind.
    rm -f "/tmp/.X${DISPLAY#:}-lock" "/tmp/.X11-unix/X${DISPLAY#:}"
    check_ending "X server sent SIG$signal" "The X11 connection broke"
done
unset DISPLAY

if ! command -v weston >/dev/null; then
    echo "note: weston is not installed; the Wayland round is left out"
elif [[ -z $(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' 2>/dev/null) ]]; then
    echo "note: Qt's Wayland plugin (qt6-wayland) is not installed; the Wayland round is left out"
else
    tmp=$base/wayland
    mkdir -m 700 "$tmp" "$tmp/weston"
    socket=$tmp/weston/wayland-0
    XDG_RUNTIME_DIR=$tmp/weston weston --backend=headless-backend.so --use-pixman \
        --socket=wayland-0 --idle-time=0 >"$tmp/weston.log" 2>&1 &
    weston_pid=$!
    deadline=$((SECONDS + XVFB_DEADLINE))
    until [[ -S $socket ]]; do
        if ! alive "$weston_pid" || ((SECONDS >= deadline)); then
            cat "$tmp/weston.log"
            die "Weston did not come up"
        fi
        sleep 0.1
    done
    # Headless Weston has no way to look at a window from outside: the protocol trace shows
    # when the first frame is handed over, which is after the event loop has started.
    start_app "$app" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client
    deadline=$((SECONDS + WINDOW_DEADLINE))
    until grep -qE 'wl_surface[@#][0-9]+\.attach\(wl_buffer' "$tmp/app.log"; do
        if ! app_running; then
            reap_app
            die "quellar exited under Wayland with status $app_status before it showed a window"
        fi
        ((SECONDS < deadline)) || die "no frame of quellar's window within ${WINDOW_DEADLINE} s"
        sleep 0.2
    done
    kill -KILL "$weston_pid"
    wait "$weston_pid" 2>/dev/null
    weston_pid=
    check_ending "Wayland compositor sent SIGKILL" "The Wayland connection broke"
fi

if ((failures > 0)); then
    echo "e2e display loss test: $failures check(s) failed"
    exit 1
fi
echo "e2e display loss test passed"
