# shellcheck shell=bash
# Sourced by the screenshot tests, on top of xsession.sh: ImageMagick, a private Xvfb with quellar
# in it, checks that count their failures, and the ending. Not a program of its own.
#
#   screenshot_test_tools QUELLAR XCLOSE TOOL...  exit 77 without Xvfb, xdotool, ImageMagick or
#                                                 a TOOL; sets app, xclose and a fresh tmp
#   screenshot_test_start QUELLAR XCLOSE TOOL...  the same, then quellar's window is up (window)
#   check_failed MESSAGE                          one failed check; the test goes on
#   screenshot_test_report NAME                   exits 1 if any check failed
#   screenshot_test_end NAME                      closes the window, which must end quellar
#                                                 with 0, then reports

IMPORT=/usr/bin/import # the ImageMagick binaries themselves, not whatever convert is first on PATH
CONVERT=/usr/bin/convert

# shellcheck source=xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"

failures=0

check_failed() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

screenshot_test_tools() {
    app=$1
    xclose=$2
    shift 2
    local tool file
    require_tools Xvfb xdotool "$@"
    for tool in "$IMPORT" "$CONVERT"; do
        [[ -x $tool ]] || skip "$tool is not installed (ImageMagick; scripts/setup.sh installs it)"
    done
    for file in "$app" "$xclose"; do
        [[ -x $file ]] || die "not an executable: $file"
    done
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/quellar-e2e.XXXXXX")
    trap xsession_cleanup EXIT
}

screenshot_test_start() {
    screenshot_test_tools "$@"
    start_xvfb 1280x1024x24
    start_app "$app"
    wait_for_window
}

screenshot_test_end() {
    # Closing the window the way a window manager would must end the program with 0.
    close_window "$xclose"
    if [[ $app_status -ne 0 ]]; then
        check_failed "quellar exited with status $app_status after its window was closed, expected 0"
    else
        echo "ok: closing the window ended quellar with status 0"
    fi
    screenshot_test_report "$1"
}

screenshot_test_report() {
    if ((failures > 0)); then
        echo "e2e $1 test: $failures check(s) failed"
        exit 1
    fi
    echo "e2e $1 test passed"
}
