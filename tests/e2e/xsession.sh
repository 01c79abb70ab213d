# shellcheck shell=bash
# Sourced by the real-window tests: a private Xvfb, quellar started in it with fresh settings, its
# window found, and the window closed the way a window manager would. Not a program of its own.
#
# The caller sets tmp to a private directory it may fill and calls, in this order:
#   trap xsession_cleanup EXIT      kills what is still running, shows quellar's output, removes tmp
#   require_tools TOOL...           exit 77 (skipped) when one is not on PATH
#   start_xvfb [SCREEN]             sets and exports DISPLAY; SCREEN defaults to 1280x1024x24
#   start_app QUELLAR [VAR=VALUE...] [-- ARG...]
#                                   sets app_pid; quellar's output goes to $tmp/app.log; what
#                                   comes before -- goes before quellar (its environment, or a
#                                   command to run it under), the ARGs after it on its command
#                                   line. Each start has fresh settings and a fresh app.log.
#   wait_for_window                 sets window to the id of quellar's first visible window
#   title_bytes, title_type         the window's _NET_WM_NAME, to compare with utf8_bytes TEXT
#   window_size                     the window's client size as WIDTHxHEIGHT (xwininfo)
#   close_window XCLOSE             asks that window to close and sets app_status once quellar ends
# Deadlines in seconds may be set before: generous, since a sanitizer build on a busy 2-core box
# starts slowly.
XVFB_DEADLINE=${XVFB_DEADLINE:-15}
WINDOW_DEADLINE=${WINDOW_DEADLINE:-25}
EXIT_DEADLINE=${EXIT_DEADLINE:-10}

xvfb_pid=
app_pid=
app_status=
window=

xsession_cleanup() {
    local status=$?
    if [[ -n $app_pid ]]; then
        kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if [[ -s ${tmp:?}/app.log ]]; then
        echo "--- quellar's output ---"
        cat "$tmp/app.log"
        echo "---"
    fi
    rm -rf "$tmp"
    exit "$status"
}
trap 'exit 143' TERM HUP
trap 'exit 130' INT

# shellcheck source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

# A zombie still answers kill -0, so look at the process state itself.
alive() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat%% *} != Z ]]
}
app_running() { alive "$app_pid"; }

# Reaps the exited program into app_status.
reap_app() {
    app_status=0
    wait "$app_pid" 2>/dev/null || app_status=$?
    app_pid=
}

# A private X server on a free display; -displayfd tells which one once it accepts clients.
start_xvfb() {
    local screen=${1:-1280x1024x24} deadline
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$tmp/display" \
        >"$tmp/xvfb.log" 2>&1 &
    xvfb_pid=$!
    deadline=$((SECONDS + XVFB_DEADLINE))
    until [[ $(cat "$tmp/display") =~ ^[0-9]+$ ]]; do
        if ! alive "$xvfb_pid"; then
            cat "$tmp/xvfb.log"
            die "Xvfb exited before it was ready"
        fi
        ((SECONDS < deadline)) || die "Xvfb was not ready within ${XVFB_DEADLINE} s"
        sleep 0.1
    done
    DISPLAY=":$(tr -d '[:space:]' <"$tmp/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    echo "Xvfb is up on $DISPLAY"
}

# Fresh settings, so that the program starts from its defaults.
start_app() {
    local app=$1 before=()
    shift
    while (($# > 0)) && [[ $1 != -- ]]; do
        before+=("$1")
        shift
    done
    (($# == 0)) || shift
    [[ -x $app ]] || die "not an executable: $app"
    rm -rf "$tmp/runtime" "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/state"
    mkdir -m 700 "$tmp/runtime"
    mkdir "$tmp/config" "$tmp/data" "$tmp/cache" "$tmp/state"
    env QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/runtime" XDG_CONFIG_HOME="$tmp/config" \
        XDG_DATA_HOME="$tmp/data" XDG_CACHE_HOME="$tmp/cache" XDG_STATE_HOME="$tmp/state" \
        "${before[@]}" "$app" "$@" >"$tmp/app.log" 2>&1 </dev/null &
    app_pid=$!
}

wait_for_window() {
    local deadline=$((SECONDS + WINDOW_DEADLINE))
    while :; do
        if ! app_running; then
            reap_app
            die "quellar exited with status $app_status before it showed a window"
        fi
        window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) || true
        [[ -n $window ]] && break
        ((SECONDS < deadline)) ||
            die "no visible window of quellar (pid $app_pid) within ${WINDOW_DEADLINE} s"
        sleep 0.2
    done
    echo "window $window (pid $app_pid)"
}

close_window() {
    local xclose=$1 deadline
    if ! app_running; then
        reap_app
        die "quellar exited with status $app_status before it was asked to close"
    fi
    "$xclose" "$window" || die "xclose could not ask window $window to close"
    deadline=$((SECONDS + EXIT_DEADLINE))
    while app_running; do
        if ((SECONDS >= deadline)); then
            kill -KILL "$app_pid" 2>/dev/null || true
            wait "$app_pid" 2>/dev/null || true
            app_pid=
            die "quellar was still running ${EXIT_DEADLINE} s after its window was closed; killed it"
        fi
        sleep 0.1
    done
    reap_app
}

window_size() {
    xwininfo -id "$window" 2>/dev/null |
        awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'
}

# Comparing bytes keeps a title check independent of xprop's locale, which escapes non-ASCII in C.
title_type() {
    xprop -id "$window" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME(\([^)]*\)).*/\1/p'
}
title_bytes() {
    xprop -id "$window" -notype -f _NET_WM_NAME 8c _NET_WM_NAME 2>/dev/null |
        sed -n 's/^_NET_WM_NAME = //p' | tr -d ' '
}
utf8_bytes() {
    printf '%s' "$1" | od -An -v -tu1 | tr -s ' \n' ',' | sed 's/^,//; s/,$//'
}
