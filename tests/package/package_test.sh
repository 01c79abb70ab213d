#!/usr/bin/env bash
# Checks what a user gets from `cmake --install` and from the Debian package, in eight steps that
# CTest runs as separate tests (install and deb leave their results in DIR for the others):
#
#   package_test.sh install  DIR CMAKE BUILD   install into DIR/prefix and check the files there
#   package_test.sh desktop  DIR               desktop-file-validate, and the entry names what is installed
#   package_test.sh metainfo DIR               appstreamcli validate, and the metainfo names the entry
#   package_test.sh mime     DIR CMAKE BUILD   install under DESTDIR DIR/stage; the desktop's MIME
#                                              database knows the pattern files, and opens them with us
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
        check "and names the file types where they are installed, under the prefix" \
            grep -qF "$prefix/share/mime/packages/$id.xml" < <(gzip -dc "$prefix/share/man/$page")
        check "and the pattern library's folder too" \
            grep -qF "$prefix/share/quellar/patterns/" < <(gzip -dc "$prefix/share/man/$page")
    done
    # The library's patterns, every one of the tree's, where the program looks from games/.
    local library=$prefix/games/../share/quellar/patterns source_library
    source_library=$(cd "$here/../../patterns/library" && ls -- *.rle)
    check "the pattern library is installed in share/quellar/patterns, every file of it" \
        test "$(cd "$library" && ls -- *.rle)" = "$source_library"
    check "and each file as the tree has it" \
        diff -r "$here/../../patterns/library" "$library"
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

# The system's own MIME definitions, where *.rle is already a run-length encoded image.
SYSTEM_MIME=/usr/share/mime/packages/freedesktop.org.xml

# The type the desktop gives FILE, as xdg-mime asks it on GNOME, Xfce or MATE: through gio, which
# reads the MIME databases under XDG_DATA_HOME and XDG_DATA_DIRS. (Elsewhere xdg-mime asks
# file(1), which knows no database but its own.) DATA_HOME and DATA_DIRS are the two folders.
# A file's type as a desktop tells it: GNOME's and its kin's through gio; a desktop xdg-mime
# does not know (sway, i3, LXQt) through File::MimeInfo's mimetype; and Qt's own database, as a
# Qt program opening it sees it.
filetype_in() { # gnome|generic|qt DATA_HOME DATA_DIRS FILE
    local -a desktop=(XDG_CURRENT_DESKTOP=GNOME)
    case $1 in
        generic) desktop=(-u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION) ;;
        qt) env LC_ALL=C.UTF-8 XDG_DATA_HOME="$2" XDG_DATA_DIRS="$3" "$qt_type_of" "$4"; return ;;
    esac
    env "${desktop[@]}" GIO_USE_VFS=local XDG_DATA_HOME="$2" XDG_DATA_DIRS="$3" \
        XDG_CONFIG_HOME="$dir/config" XDG_CONFIG_DIRS="$dir/config" xdg-mime query filetype "$4"
}

mime_types() {
    local cmake=${3:?} build=${4:?} stage share desktop id xml type kind name expected got layout \
        database case line teller
    qt_type_of=${5:?}
    require_tools update-mime-database update-desktop-database xdg-mime gio mimetype
    [[ -r $SYSTEM_MIME ]] || skip "$SYSTEM_MIME is missing (shared-mime-info)"
    rm -rf "$dir"
    mkdir -p "$dir/config" "$dir/empty" "$dir/files"
    # As the Debian package lays it out: /usr, staged under DIR/stage.
    DESTDIR="$dir/stage" "$cmake" --install "$build" --prefix /usr >/dev/null
    stage=$dir/stage/usr
    share=$stage/share
    desktop=$(desktop_file "$stage")
    id=$(app_id_of "$desktop")
    xml=$share/mime/packages/$id.xml
    [[ -f $xml ]] || die "no MIME definition installed as share/mime/packages/$id.xml"
    check "it defines application/x-life-rle and application/x-life-plaintext" \
        test "$(defined_types "$xml" | sort | tr '\n' ' ')" = "application/x-life-plaintext application/x-life-rle "

    # Two databases the types meet the system's in: the package's, in one folder with the
    # system's (/usr/share/mime); and a `cmake --install --prefix ~/.local`'s, alone in the user's
    # folder, which the desktop reads before the system's.
    cp "$SYSTEM_MIME" "$share/mime/packages/"
    mkdir -p "$dir/user/mime/packages" "$dir/system/mime/packages"
    cp "$xml" "$dir/user/mime/packages/"
    cp "$SYSTEM_MIME" "$dir/system/mime/packages/"
    for database in "$share/mime" "$dir/user/mime" "$dir/system/mime"; do
        update-mime-database "$database" >"$dir/update-mime-database.log" 2>&1 ||
            { cat "$dir/update-mime-database.log"; die "update-mime-database $database failed"; }
    done
    local -A layouts=([package]="$dir/empty $share" [user]="$dir/user $dir/system")

    # The files, by what they hold; each RLE kind both as NAME.rle and as plain NAME (a download
    # that lost its extension), where the header alone tells the pattern.
    printf "x = 3, y = 3, rule = B3/S23\nbo\$2bo\$3o!\n" >"$dir/files/header"
    printf "#N Glider\n#C The smallest ship.\nx=3,y=3\nbo\$2bo\$3o!\n" >"$dir/files/commented"
    {
        for line in $(seq 1 60); do echo "#C Remarks on the pattern, line $line of many more."; done
        printf "x = 3, y = 3\nbo\$2bo\$3o!\n"
    } >"$dir/files/long-comments" # about 3 KB of comments before the header
    printf '!Name: Glider\n.O.\n..O\nOOO\n' >"$dir/files/glider.cells"
    # A run-length encoded image: its magic number, a binary header and runs; no text header.
    printf '\x52\xcc\x00\x00\x00\x00\x03\x00\x03\x00\x01\x03\x08\x00\x00\x00\x07\x00\x02\x01\xff\x06' \
        >"$dir/files/image.rle"
    # Scripts with a line like a pattern's header, which stay scripts.
    printf '#!/bin/sh\nx = 1\necho "$x"\n' >"$dir/files/script.sh"
    printf 'import sys\nx = 1\nprint(x)\n' >"$dir/files/script.py"
    printf '#!/bin/sh\nx = 1\n' >"$dir/files/script"
    for kind in header commented long-comments; do cp "$dir/files/$kind" "$dir/files/$kind.rle"; done
    local cases=(
        "header.rle application/x-life-rle" "header application/x-life-rle"
        "commented.rle application/x-life-rle" "commented application/x-life-rle"
        "long-comments.rle application/x-life-rle" "long-comments application/x-life-rle"
        "glider.cells application/x-life-plaintext"
        "image.rle image/rle"
        "script.sh application/x-shellscript" "script.py text/x-python"
        "script application/x-shellscript"
    )
    for layout in package user; do
        for teller in gnome generic qt; do
            for case in "${cases[@]}"; do
                read -r name expected <<<"$case"
                # Qt's database, and File::MimeInfo in testing (0.37; Debian 12's 0.33 does
                # not), take a name's match in the user's folder over the system's and look no
                # further than its type there: an image named .rle beside a ~/.local install is a
                # pattern to them (the program then refuses to read it). That is theirs to say.
                if [[ $layout/$name == user/image.rle && $teller != gnome ]]; then
                    got=$(filetype_in "$teller" ${layouts[$layout]} "$dir/files/$name" 2>&1)
                    echo "note: user database, $teller: image.rle is $got"
                    continue
                fi
                # shellcheck disable=SC2086 # the layout's two folders
                got=$(filetype_in "$teller" ${layouts[$layout]} "$dir/files/$name" 2>&1)
                check "$layout database, $teller: $name is $expected (got: $got)" \
                    test "$got" = "$expected"
            done
        done
    done

    # The types' names in a file manager, in English and in Russian (Cyrillic, two bytes a letter
    # in UTF-8); their icon where the theme has none of their own is the text file's.
    local cyrillic='[\xd0-\xd3][\x80-\xbf]'
    for type in $(defined_types "$xml"); do
        local compiled=$share/mime/$type.xml
        check "$type has an English comment" grep -q '<comment>[^<]' "$compiled"
        check "$type has a Russian comment" \
            env LC_ALL=C grep -qP "<comment xml:lang=\"ru\">.*$cyrillic" "$compiled"
    done
    check "a pattern's icon falls back to the text file's" \
        grep -q 'standard::icon: .*text-x-generic' < <(env GIO_USE_VFS=local XDG_DATA_HOME="$dir/empty" \
            XDG_DATA_DIRS="$share" gio info -a standard::icon "$dir/files/header.rle" 2>&1)

    # The desktop's MIME cache, as desktop-file-utils' trigger makes it for the package: the
    # program opens both types, and they are text, for which a text editor is offered too.
    update-desktop-database "$share/applications"
    for type in $(listed_types "$desktop"); do
        got=$(env XDG_DATA_HOME="$dir/empty" XDG_DATA_DIRS="$share" XDG_CONFIG_HOME="$dir/config" \
            XDG_CONFIG_DIRS="$dir/config" xdg-mime query default "$type" 2>&1)
        check "xdg-mime's default for $type is $id.desktop (got: $got)" test "$got" = "$id.desktop"
        # What a text editor is offered by: the database names the type a kind of text. (How
        # gio lists the applications of a parent type differs between GLib releases.)
        check "$type is a kind of text/plain in the database" \
            grep -qxF "$type text/plain" "$share/mime/subclasses"
    done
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
    for path in "$here"/../../patterns/library/*.rle; do
        expected+=("./usr/share/quellar/patterns/${path##*/}")
    done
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
    # Each library the program needs, Qt's and giflib, by the package of this release that
    # ships it (libqt6core6 on Debian 12, libqt6core6t64 on 13).
    for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libQt6Svg.so.6 libgif.so.7; do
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
        # The count of pixels that differ comes first: ImageMagick 6 prints "0", 7 "0 (0)".
        differing=$("$COMPARE" -metric AE -fuzz 5% "$kept" "$fresh" null: 2>&1 || true)
        differing=${differing%% *}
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
mime) mime_types "$@" ;;
deb) deb "$@" ;;
window) window "$@" ;;
lintian) lintian_check ;;
icons) icons "$@" ;;
*) die "unknown mode: $mode" ;;
esac
