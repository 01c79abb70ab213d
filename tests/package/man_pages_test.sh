#!/usr/bin/env bash
# The manual pages and --help tell what the README tells: every key the README names appears in
# both the English and the Russian page, and in the English --help (the Russian one names the
# combinations as they are, and Space and the like in Russian). The English page is ASCII alone,
# so that it reads fully in any locale: man in the C locale (a root console with no LANG) prints
# it without one warning.
#
# usage: man_pages_test.sh SOURCE_DIR QUELLAR
# exit: 0 passed, 1 failed, 77 man is not installed.
set -uo pipefail
src=${1:?usage: man_pages_test.sh SOURCE_DIR QUELLAR}
app=${2:?usage: man_pages_test.sh SOURCE_DIR QUELLAR}
english=$src/packaging/man/quellar.6
russian=$src/packaging/man/ru/quellar.6
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The keys: combinations with Ctrl, Shift and Alt, and the named keys the README uses.
keys=$(grep -oE 'Ctrl\+Shift\+[A-Za-z]+|Ctrl\+[A-Za-z0-9=]+|Shift\+[A-Za-z]+|Alt\+F[0-9]+|Page Up|Page Down|\<(Home|End|Tab|Space|Enter|Return|Backspace)\>' \
    "$src/README.md" | sort -u)
[[ $(wc -l <<<"$keys") -ge 10 ]] || fail "the README names only these keys: $keys"
help=$(env -u LANGUAGE -u LC_MESSAGES LC_ALL=C "$app" --help)
russian_help=$(env -u LANGUAGE LC_ALL=ru_RU.UTF-8 "$app" --help)
[[ $russian_help == *Клавиши* ]] || fail "no Russian --help: $russian_help"
while IFS= read -r key; do
    for page in "$english" "$russian"; do
        grep -qF -- "$key" "$page" || fail "${page#"$src"/} does not name $key, which the README does"
    done
    grep -qF -- "$key" <<<"$help" || fail "--help does not name $key, which the README does"
    if [[ $key == *+* ]]; then
        grep -qF -- "$key" <<<"$russian_help" ||
            fail "the Russian --help does not name $key, which the README does"
    fi
done <<<"$keys"
# The wheel with Ctrl, which the README says in words.
grep -qF -- "Ctrl+wheel" <<<"$help" || fail "--help does not name Ctrl+wheel"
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
