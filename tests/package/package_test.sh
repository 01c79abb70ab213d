#!/usr/bin/env bash
# Checks what a user gets from `cmake --install` and from the Debian package, in seven steps that
# CTest runs as separate tests (install and deb leave their results in DIR for the others):
#
#   package_test.sh install  DIR CMAKE BUILD   install into DIR/prefix and check the files there
#   package_test.sh desktop  DIR               desktop-file-validate, and the entry names what is installed
#   package_test.sh metainfo DIR               appstreamcli validate, and the metainfo names the entry
#   package_test.sh deb      DIR CPACK BUILD   make the .deb in DIR/deb and check its files and fields
#   package_test.sh window   DIR XCLOSE        unpack the .deb and see its program show its window
#   package_test.sh lintian  DIR               lintian finds no error or warning in the .deb
#   package_test.sh icons    DIR ICONS         the PNGs in ICONS are what ICONS/render.sh makes now
#
# exit: 0 passed, 1 failed, 77 a needed tool is missing or the step before was skipped.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
mode=${1:?usage: package_test.sh MODE DIR ...}
dir=${2:?usage: package_test.sh MODE DIR ...}
prefix=$dir/prefix
debdir=$dir/deb
# shellcheck source=../support/checks.sh
source "$here/../support/checks.sh"

failures=0
check() { # message command...: counts a failure when the command fails
    local message=$1
    shift
    if "$@"; then echo "ok: $message"; else
        echo "FAIL: $message"
        failures=$((failures + 1))
    fi
}
finish() {
    ((failures == 0)) || die "$failures check(s) failed"
    echo "passed"
}

# The one desktop entry under DIR/share/applications; its name is the application id.
desktop_file() {
    local files=("$1"/share/applications/*.desktop)
    if [[ ${#files[@]} -ne 1 || ! -f ${files[0]} ]]; then
        echo "FAIL: expected one desktop entry in $1/share/applications" >&2
        exit 1
    fi
    echo "${files[0]}"
}
app_id_of() { basename "$1" .desktop; }
# The types a MIME definition file defines, one a line.
defined_types() { sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$1"; }
# The desktop entry's MimeType, one type a line.
listed_types() { desktop_value "$1" MimeType | tr ';' '\n' | sed '/^$/d'; }
# The value of KEY in the desktop entry's main group (no locale suffix).
desktop_value() {
    sed -n '/^\[Desktop Entry\]/,/^\[/{s/^'"$2"'=//p}' "$1"
}

COMPARE=/usr/bin/compare # ImageMagick's, not whatever compare is first on PATH

# The icon theme's sizes the desktop asks for; each has a PNG of exactly that size.
ICON_SIZES=(16 24 32 48 64 128 256)

# ---------------------------------------------------------------------------------------------
install_tree() {
    local cmake=${3:?} build=${4:?} id desktop size png
    rm -rf "$dir"
    require_tools file
    "$cmake" --install "$build" --prefix "$prefix" >/dev/null

    check "the program is installed in games/ and executable" test -x "$prefix/games/quellar"
    desktop=$(desktop_file "$prefix")
    id=$(app_id_of "$desktop")
    # Reverse-DNS: at least three dot-separated parts of letters, digits and underscores.
    check "the application id '$id' is in reverse-DNS form" \
        grep -Eq '^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*){2,}$' <<<"$id"
    check "the metainfo is named by the id" test -f "$prefix/share/metainfo/$id.metainfo.xml"
    check "so are the pattern files' MIME types" test -f "$prefix/share/mime/packages/$id.xml"
    check "the scalable icon is named by the id" \
        test -f "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
    for size in "${ICON_SIZES[@]}"; do
        png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
        check "the ${size}x${size} icon is a PNG of that size" \
            grep -q "PNG image data, $size x $size," < <(file -b "$png" 2>&1)
    done
    check "the licence is in share/doc/quellar" test -s "$prefix/share/doc/quellar/copyright"
    check "so is the built-in font's licence" test -s "$prefix/share/doc/quellar/OFL.txt"
    check "so is the changelog, gzipped" gzip -t "$prefix/share/doc/quellar/changelog.gz"
    # The Debian changelog tells of the package, which this is not.
    check "but not the Debian changelog" test ! -e "$prefix/share/doc/quellar/changelog.Debian.gz"
    for page in man6/quellar.6.gz ru/man6/quellar.6.gz; do
        check "the manual page share/man/$page is installed, gzipped" \
            gzip -t "$prefix/share/man/$page"
    done
    du -sh "$prefix" | sed 's/^/installed: /'
    finish
}

desktop_entry() {
    local desktop id
    [[ -d $prefix ]] || skip "nothing installed: package_install was skipped"
    require_tools desktop-file-validate
    desktop=$(desktop_file "$prefix")
    id=$(app_id_of "$desktop")
    check "desktop-file-validate passes" desktop-file-validate "$desktop"
    # %f: a file opened with the program (a pattern) is given to it as its one argument.
    check "Exec is the installed program's full path and the file it opens" \
        test "$(desktop_value "$desktop" Exec)" = "$prefix/games/quellar %f" -a -x "$prefix/games/quellar"
    check "MimeType lists exactly the pattern types installed in share/mime/packages/$id.xml" \
        test "$(listed_types "$desktop" | sort)" = "$(defined_types "$prefix/share/mime/packages/$id.xml" | sort)"
    check "MimeType lists two types" test "$(listed_types "$desktop" | wc -l)" -eq 2
    check "Icon names the installed icon" \
        test "$(desktop_value "$desktop" Icon)" = "$id"
    # English in the plain keys, as the desktop has it, and Russian in the [ru] ones; the Russian
    # name is the window's caption.
    check "Name is English" test "$(desktop_value "$desktop" Name)" = 'Game of Life'
    check "Name[ru] is the window's caption" \
        test "$(desktop_value "$desktop" 'Name\[ru\]')" = 'Игра "Жизнь"'
    # Cyrillic letters are U+0400..U+04FF, two bytes in UTF-8; bytes need no locale.
    local key cyrillic='[\xd0-\xd3][\x80-\xbf]'
    for key in GenericName Comment Keywords; do
        check "$key is English" \
            env LC_ALL=C grep -qvP "$cyrillic" < <(desktop_value "$desktop" "$key")
        check "$key[ru] is Russian" \
            env LC_ALL=C grep -qP "$cyrillic" < <(desktop_value "$desktop" "$key\\[ru\\]")
    done
    check "Categories are Game;Simulation;" \
        test "$(desktop_value "$desktop" Categories)" = "Game;Simulation;"
    check "the program needs no terminal" test "$(desktop_value "$desktop" Terminal)" = false
    finish
}

metainfo() {
    local desktop id xml
    [[ -d $prefix ]] || skip "nothing installed: package_install was skipped"
    require_tools appstreamcli
    desktop=$(desktop_file "$prefix")
    id=$(app_id_of "$desktop")
    xml=$prefix/share/metainfo/$id.metainfo.xml
    # --no-net: the check must not depend on a network the test machine may not have.
    check "appstreamcli validate passes" appstreamcli validate --no-net "$xml"
    check "the metainfo's id is the application id" grep -q "<id>$id</id>" "$xml"
    check "the metainfo launches the installed desktop entry" \
        grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$xml"
    check "its names are the entry's Name and Name[ru]" \
        grep -qF "<name>$(desktop_value "$desktop" Name)</name>" "$xml"
    check "its Russian name is the entry's Name[ru]" \
        grep -qF "<name xml:lang=\"ru\">$(desktop_value "$desktop" 'Name\[ru\]')</name>" "$xml"
    check "it has an English and a Russian summary" \
        test "$(grep -c '<summary' "$xml")" -ge 2 -a "$(grep -c '<summary xml:lang="ru">' "$xml")" -eq 1
    check "it has a content rating" grep -q '<content_rating type="oars-' "$xml"
    finish
}

deb() {
    local cpack=${3:?} build=${4:?} debs deb listing id depends size path changelog_version scripts
    rm -rf "$debdir"
    require_tools dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file
    mkdir -p "$debdir"
    "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$debdir" >"$debdir/cpack.log" 2>&1 ||
        { cat "$debdir/cpack.log"; die "cpack -G DEB failed"; }
    debs=("$debdir"/quellar_*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || die "cpack made no quellar_*.deb in $debdir"
    deb=${debs[0]}

    listing=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
    id=$(sed -n 's|^\./usr/share/applications/\(.*\)\.desktop$|\1|p' <<<"$listing")
    [[ -n $id ]] || die "the package holds no desktop entry"
    expected=(
        ./usr/games/quellar
        "./usr/share/applications/$id.desktop"
        "./usr/share/metainfo/$id.metainfo.xml"
        "./usr/share/mime/packages/$id.xml"
        "./usr/share/icons/hicolor/scalable/apps/$id.svg"
        ./usr/share/doc/quellar/copyright
        ./usr/share/doc/quellar/OFL.txt
        ./usr/share/doc/quellar/changelog.gz
        ./usr/share/doc/quellar/changelog.Debian.gz
        ./usr/share/man/man6/quellar.6.gz
        ./usr/share/man/ru/man6/quellar.6.gz
        ./usr/share/lintian/overrides/quellar
    )
    for size in "${ICON_SIZES[@]}"; do
        expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
    done
    for path in "${expected[@]}"; do
        check "the package holds $path" grep -qxF "$path" <<<"$listing"
    done
    # Nothing else: no headers, test programs or libraries that some dependency installs too.
    unexpected=$(grep -v '/$' <<<"$listing" | grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
    check "the package holds nothing else${unexpected:+ (it has: ${unexpected//$'\n'/ })}" \
        test -z "$unexpected"

    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # Each Qt library the program needs, by the package of this release that ships it
    # (libqt6core6 on Debian 12, libqt6core6t64 on 13).
    for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6; do
        package=$(dpkg -S "*/$library" 2>/dev/null | head -n 1 | cut -d: -f1)
        check "Depends names the package of $library (${package:-none installed})" \
            grep -qE "(^|, )${package:-?}( |,|$)" <<<"$depends"
    done
    check "Depends names qt6-translations-l10n, Qt's Russian texts" \
        grep -qE "(^|, )qt6-translations-l10n( |,|$)" <<<"$depends"
    check "Recommends names qt6-wayland" grep -qE "(^|, )qt6-wayland(,|$)" <<<"$(dpkg-deb -f "$deb" Recommends)"
    check "the packaged program is stripped" \
        grep -q ', stripped' < <(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/games/quellar | file -b -)
    check "the desktop entry starts /usr/games/quellar" grep -qx 'Exec=/usr/games/quellar %f' \
        < <(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/share/applications/$id.desktop")
    # dpkg's triggers for share/mime/packages and share/applications (shared-mime-info's and
    # desktop-file-utils') update the databases; a script of the package's own would do it twice.
    scripts=$(dpkg-deb --ctrl-tarfile "$deb" | tar -tf - | grep -E '(pre|post)(inst|rm)$' || true)
    check "the package has no maintainer scripts${scripts:+ (it has: ${scripts//$'\n'/ })}" \
        test -z "$scripts"
    # A new package version needs its changelog entry: the newest one names the package's version.
    dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/doc/quellar/changelog.Debian.gz |
        gzip -dc >"$debdir/changelog.Debian"
    changelog_version=$(dpkg-parsechangelog -l "$debdir/changelog.Debian" -S Version 2>&1 || true)
    check "the Debian changelog's newest entry is the package's version ($changelog_version)" \
        test "$changelog_version" = "$(dpkg-deb -f "$deb" Version)"
    size=$(stat -c %s "$deb")
    echo "package: $(basename "$deb"), $size bytes, Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB"
    finish
}

window() {
    local xclose=${3:?} debs desktop title exec program
    debs=("$debdir"/quellar_*.deb)
    [[ -f ${debs[0]} ]] || skip "no package: package_deb was skipped"
    # shellcheck source=../e2e/xsession.sh
    source "$here/../e2e/xsession.sh"
    require_tools dpkg Xvfb xdotool xprop
    tmp=$(mktemp -d "${TMPDIR:-/tmp}/quellar-deb.XXXXXX") # global: the EXIT trap removes it
    trap xsession_cleanup EXIT
    dpkg -x "${debs[0]}" "$tmp/root"
    desktop=$(desktop_file "$tmp/root/usr")
    # What the menu starts (with no file), unpacked here instead of under /.
    exec=$(desktop_value "$desktop" Exec)
    program=$tmp/root${exec%% *}
    [[ -x $program ]] || die "the desktop entry's Exec is not in the package: $program"

    start_xvfb 1280x1024x24
    start_app "$program"
    wait_for_window
    # The title arrives with the window or just after it.
    title=$(utf8_bytes "$(desktop_value "$desktop" 'Name\[ru\]')")
    deadline=$((SECONDS + 10))
    until [[ $(title_bytes) == "$title" ]] || ((SECONDS >= deadline)); do sleep 0.2; done
    check "the window's title is the desktop entry's Name[ru]" test "$(title_bytes)" = "$title"
    close_window "$xclose"
    check "closing the window ends the program with status 0" test "$app_status" -eq 0
    finish
}

lintian_check() {
    local debs report
    debs=("$debdir"/quellar_*.deb)
    [[ -f ${debs[0]} ]] || skip "no package: package_deb was skipped"
    require_tools lintian
    # Pedantic and informational tags are shown, to be read; only errors and warnings fail.
    # Overridden tags (the package's own overrides name why) are shown too.
    report=$(lintian --pedantic --display-info --display-experimental --show-overrides "${debs[0]}" 2>&1 |
        grep -v '^running with root privileges' || true)
    echo "${report:-lintian: no tags}"
    check "lintian reports no error or warning" test -z "$(grep -E '^[EW]: ' <<<"$report" || true)"
    finish
}

icons() {
    local icons=${3:?} size fresh kept differing
    require_tools rsvg-convert
    [[ -x $COMPARE ]] || skip "$COMPARE is not installed (ImageMagick; scripts/setup.sh installs it)"
    rm -rf "$dir"
    "$icons/render.sh" "$dir" >/dev/null
    for size in "${ICON_SIZES[@]}"; do
        fresh=$dir/quellar-$size.png
        kept=$icons/quellar-$size.png
        # Another renderer's version may shade an edge a little differently; a changed drawing
        # differs by far more than the fuzz.
        differing=$("$COMPARE" -metric AE -fuzz 5% "$kept" "$fresh" null: 2>&1 || true)
        check "quellar-$size.png is the SVG rendered now (pixels differing: $differing)" \
            test "$differing" = 0
    done
    ((failures == 0)) || echo "run $icons/render.sh and commit the PNGs it makes"
    finish
}

case $mode in
install) install_tree "$@" ;;
desktop) desktop_entry ;;
metainfo) metainfo ;;
deb) deb "$@" ;;
window) window "$@" ;;
lintian) lintian_check ;;
icons) icons "$@" ;;
*) die "unknown mode: $mode" ;;
esac
