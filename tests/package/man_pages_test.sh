#!/usr/bin/env bash
# The manual pages tell what the README tells: every key the README names appears in both the
# English and the Russian page. The English page is ASCII alone, so that it reads fully in any
# locale: man in the C locale (a root console with no LANG) prints it without one warning.
#
# usage: man_pages_test.sh SOURCE_DIR
# exit: 0 passed, 1 failed, 77 man is not installed.
set -uo pipefail
src=${1:?usage: man_pages_test.sh SOURCE_DIR}
english=$src/packaging/man/quellar.6
russian=$src/packaging/man/ru/quellar.6
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The keys: combinations with Ctrl, Shift and Alt, and the named keys the README uses.
keys=$(grep -oE 'Ctrl\+Shift\+[A-Za-z]+|Ctrl\+[A-Za-z]+|Shift\+[A-Za-z]+|Alt\+F[0-9]+|Page Up|Page Down|\<(Home|End|Tab|Space|Enter|Return)\>' \
    "$src/README.md" | sort -u)
[[ $(wc -l <<<"$keys") -ge 10 ]] || fail "the README names only these keys: $keys"
while IFS= read -r key; do
    for page in "$english" "$russian"; do
        grep -qF -- "$key" "$page" || fail "${page#"$src"/} does not name $key, which the README does"
    done
done <<<"$keys"
echo "keys checked: $(tr '\n' ' ' <<<"$keys")"

if LC_ALL=C grep -nP '[^\x00-\x7F]' "$english"; then
    fail "the English page has the characters above outside ASCII"
fi
command -v man >/dev/null || { echo "SKIPPED: man is not installed"; exit 77; }
warnings=$(env -u LANGUAGE LANG= LC_ALL= MANWIDTH=80 man -l "$english" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "man in the C locale warns: $warnings"
page=$(env -u LANGUAGE LANG= LC_ALL= MANWIDTH=80 man -l "$english" 2>/dev/null)
grep -q "Ochistit' (Clear)" <<<"$page" || fail "the English page does not read as written in the C locale"

if ((failures > 0)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "passed"
