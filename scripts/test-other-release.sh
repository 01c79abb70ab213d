#!/usr/bin/env bash
# Runs the Release build and its whole test suite (scripts/test.sh --release-only) on the other
# Debian release than this machine's: Debian 13 on Debian 12, Debian 12 on Debian 13; or on the
# release named, testing (forky) among them, and with --all both builds and their suites
# (scripts/test.sh). It does so in a clean root of that release made with debootstrap, from the
# package archive this machine already uses, into which a copy of the working tree goes (build
# folders left out).
# The root is kept between runs and made again when it is older than a week or was made by
# another version of this script or of scripts/setup.sh. Needs root (debootstrap, chroot,
# mounts); installs debootstrap when it is missing.
#
# usage: scripts/test-other-release.sh [RELEASE] [--all]
#   RELEASE: bookworm, trixie or forky; else the other stable one
# The root: $QUELLAR_OTHER_ROOT, else /var/tmp/quellar-RELEASE.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# shellcheck source=debian-root.sh
source scripts/debian-root.sh

if [[ $(id -u) -ne 0 ]]; then
    echo "test-other-release.sh: this needs root (debootstrap, chroot and mounts)" >&2
    exit 1
fi
here=$(debian_release)
release=
suite=--release-only
for arg in "$@"; do
    case $arg in
        bookworm | trixie | forky) release=$arg ;;
        --all) suite= ;;
        *) echo "usage: scripts/test-other-release.sh [bookworm|trixie|forky] [--all]" >&2; exit 2 ;;
    esac
done
if [[ -z $release ]]; then
    case $here in
        bookworm) release=trixie ;;
        trixie) release=bookworm ;;
        *) echo "test-other-release.sh: this is not Debian 12 or 13 ($here)" >&2; exit 1 ;;
    esac
fi
root=${QUELLAR_OTHER_ROOT:-/var/tmp/quellar-$release}

stamp=$(cat "$0" scripts/setup.sh scripts/debian-root.sh | sha256sum | cut -c1-16)
if [[ ! -f $root/.quellar-stamp || $(cat "$root/.quellar-stamp") != "$stamp" ||
    -n $(find "$root/.quellar-stamp" -mtime +7) ]]; then
    make_root "$release" "$root"
    echo "$stamp" >"$root/.quellar-stamp"
fi
trap unmount_roots EXIT
mount_root "$root"
copy_tree "$root"
echo "=== scripts/test.sh $suite, in Debian $release"
in_root "$root" scripts/test.sh $suite
