#!/usr/bin/env bash
# The command line's answers, given where there is no display at all: help and version on
# standard output with status 0, a mistake on standard error with status 2, each without a
# window or a word about the display; and the texts in Russian where the locale's are.
#
# usage: command_line_test.sh QUELLAR VERSION
set -uo pipefail

app=$1
version=$2
failures=0
# What the program quotes from outside it sets apart with these (U+2068, U+2069).
FSI=$'\xe2\x81\xa8'
PDI=$'\xe2\x81\xa9'
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

run() { # env assignments... -- args...; sets status, out and err
    local -a assign=()
    while [[ $1 != -- ]]; do assign+=("$1"); shift; done
    shift
    local errfile
    errfile=$(mktemp)
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u LANGUAGE -u LC_ALL \
        -u LC_MESSAGES LANG=C.UTF-8 "${assign[@]}" timeout 10 "$app" "$@" 2>"$errfile")
    status=$?
    err=$(cat "$errfile")
    rm -f "$errfile"
}

for option in --help -h; do
    run -- "$option"
    [[ $status -eq 0 ]] || fail "$option: status $status, expected 0"
    [[ $(head -n1 <<<"$out") == "Usage: quellar [OPTION]... [FILE]" ]] ||
        fail "$option: the first line is not the usage: $out"
    for text in --version FILE Ctrl+Z Ctrl+V Ctrl+O Ctrl+S; do
        grep -qF -- "$text" <<<"$out" || fail "$option: the help does not name $text"
    done
    [[ -z $err ]] || fail "$option: wrote to standard error: $err"
done

for option in --version -v; do
    run -- "$option"
    [[ $status -eq 0 && $out == "quellar $version" && -z $err ]] ||
        fail "$option: status $status, output '$out', errors '$err'; expected 'quellar $version'"
done

for option in --bogus -q; do
    run -- "$option" some.rle
    [[ $status -eq 2 ]] || fail "$option: status $status, expected 2"
    [[ -z $out ]] || fail "$option: wrote to standard output: $out"
    [[ $(head -n1 <<<"$err") == "quellar: unknown option '$FSI$option$PDI'" ]] ||
        fail "$option: the error does not name the option: $err"
    grep -qF -- "quellar --help" <<<"$err" || fail "$option: the error does not point at --help"
    ! grep -qi display <<<"$err" || fail "$option: looked for a display: $err"
done

run -- one.rle two.rle
[[ $status -eq 2 ]] && grep -qF "'${FSI}two.rle$PDI'" <<<"$err" ||
    fail "two files: status $status, errors '$err'"

# What comes from outside reaches the terminal as text: an escape sequence in an option or a
# second file is shown, not sent, and a newline in a name forges no line of its own.
hostile=(
    $'--x\e]0;PWNED\a\e[2J|unknown option \'--xU+001B]0;PWNEDU+0007U+001B[2J'
    $'e\e[31mRED.rle|also given: \'eU+001B[31mRED.rle'
    $'two\nquellar: forged.rle|also given: \'twoU+000Aquellar: forged.rle'
)
for case in "${hostile[@]}"; do
    arg=${case%%|*}
    shown=${case#*|}
    shown=${shown/\'/\'$FSI}
    if [[ $arg == -* ]]; then run -- "$arg"; else run -- one.rle "$arg"; fi
    shown_as=$(printf '%q' "$arg")
    [[ $status -eq 2 ]] || fail "$shown_as: status $status, expected 2"
    [[ $err != *$'\e'* && $err != *$'\a'* ]] || fail "$shown_as: a control character reached the terminal"
    [[ $(grep -c '^quellar: ' <<<"$err") -eq 1 ]] || fail "$shown_as: more than one line said 'quellar: ': $err"
    grep -qF -- "$shown$PDI'" <<<"$err" || fail "$shown_as: not shown as '$shown$PDI': $err"
done

run LANG=ru_RU.UTF-8 -- --help
[[ $status -eq 0 ]] && grep -q "^Использование: quellar" <<<"$out" ||
    fail "help in a Russian locale: status $status, output '$out'"
run LC_ALL=ru_RU.UTF-8 -- --bogus
[[ $status -eq 2 && $(head -n1 <<<"$err") == "quellar: неизвестный параметр «$FSI--bogus$PDI»" ]] ||
    fail "a mistake in a Russian locale: status $status, errors '$err'"

[[ $failures -eq 0 ]] && echo "the command line answers without a display"
exit $((failures > 0))
