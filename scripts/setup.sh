#!/usr/bin/env bash
# Installs the Debian packages that Quellar needs, for the Debian release it runs on (12
# "bookworm", 13 "trixie", or testing, "forky", the next one): by default all that building,
# running and testing it takes. Does nothing, and touches no network, when they are all there
# already.
#
# usage: scripts/setup.sh [--run | --no-sanitizer]
#   --run           only what building and running the program needs (scripts/run.sh)
#   --no-sanitizer  all but Clang and what its sanitizer build needs
set -euo pipefail
mode=${1:-all}
case $mode in
    all | --run | --no-sanitizer) ;;
    *)
        echo "usage: scripts/setup.sh [--run | --no-sanitizer]" >&2
        exit 2
        ;;
esac

# The release, from /etc/os-release; one this script does not know is said plainly, not left
# to an apt error about a package name.
release=unknown
if [[ -r /etc/os-release ]]; then
    # shellcheck disable=SC1091 # the system's own file
    release=$(. /etc/os-release && echo "${ID:-}:${VERSION_CODENAME:-}")
fi
case $release in
    debian:bookworm) llvm=14 ;;
    debian:trixie) llvm=19 ;;
    debian:forky) llvm=21 ;; # testing: it changes from day to day, and CI does not prove it
    *)
        echo "setup.sh: this is ${release/:/ } (from /etc/os-release); the packages are known for" \
            "Debian 12 (bookworm), Debian 13 (trixie) and testing (forky) only." >&2
        echo "setup.sh: install by hand what the list in $0 names, then build as the README says." >&2
        exit 1
        ;;
esac

# Building and running the program.
PACKAGES=(
    g++ make cmake
    qt6-base-dev          # Widgets and the xcb platform plugin (also pulls libgl-dev)
    qt6-svg-dev           # Qt SVG: the field saved as an SVG picture
    libgif-dev            # giflib, which encodes animations as GIF
    libgl-dev             # Qt6Gui's CMake package looks for OpenGL headers
    libxkbcommon-dev      # and for XKB, which it reports missing otherwise
    qt6-wayland           # Qt's Wayland plugin, for a Wayland desktop
    qt6-translations-l10n # Russian texts of Qt's own dialogs and buttons
    fonts-dejavu-core     # the desktop's default sans, for Qt's own menus
)
# Testing it, and the README's robustness and benchmark lines.
if [[ $mode != --run ]]; then
    PACKAGES+=(
        googletest libgtest-dev libgmock-dev
        libbenchmark-dev
        xvfb xauth            # an X server for the window test and for xvfb-run
        weston                # a headless Wayland compositor to test under
        xdotool x11-utils     # finding the window, reading its title and size
        imagemagick           # screenshots of the window
        xclip                 # puts a pattern on the X clipboard for the paste test
        libx11-dev            # the window tests' X helpers
        dpkg-dev              # dpkg-shlibdeps, from which CPack takes the package's Depends
        lintian               # the package test: no lintian error or warning in the .deb
        file                  # CPack's .deb step; the package tests read icon sizes and strips
        desktop-file-utils    # desktop-file-validate and update-desktop-database for the desktop entry
        shared-mime-info      # update-mime-database: the pattern types' test builds a database
        xdg-utils             # xdg-mime: which type a pattern file is, which program opens it
        libfile-mimeinfo-perl # mimetype, which xdg-mime asks on a desktop it does not know
        libglib2.0-bin        # gio, which xdg-mime asks on GNOME, Xfce and MATE
        appstream             # appstreamcli validate for the installed metainfo
        librsvg2-bin          # rsvg-convert: renders the icon's PNGs (packaging/icons/render.sh)
        valgrind              # scripts/memcheck.sh
        time                  # /usr/bin/time -v, to compare whole processes
        man-db                # the manual pages' test reads them as man shows them
    )
fi
if [[ $mode == all ]]; then
    PACKAGES+=(
        clang "libclang-rt-$llvm-dev" # the sanitizer build, so both compilers' warnings are seen
        llvm                          # llvm-symbolizer on PATH, for readable sanitizer reports
        dbus-daemon                   # dbus-run-session: the sanitizer suite's session bus
    )
fi

# One dpkg-query for all; it prints nothing for packages it has never heard of.
declare -A installed=()
while read -r package status; do
    if [[ $status == installed ]]; then installed[$package]=1; fi
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for package in "${PACKAGES[@]}"; do
    [[ -n ${installed[$package]:-} ]] || missing+=("$package")
done
if [[ ${#missing[@]} -eq 0 ]]; then
    exit 0
fi

if [[ $(id -u) -eq 0 ]]; then
    as_root=()
elif command -v sudo >/dev/null; then
    as_root=(sudo)
else
    echo "setup.sh: these packages are missing: ${missing[*]}" >&2
    echo "setup.sh: installing them needs root, and sudo is not available; run this as root." >&2
    exit 1
fi

echo "setup.sh: installing ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "${missing[@]}"
