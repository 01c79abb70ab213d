#!/usr/bin/env bash
# Runs the Release build and its whole test suite (scripts/test.sh --release-only) on the other
# Debian release than this machine's: Debian 13 on Debian 12, Debian 12 on Debian 13. It does
# so in a clean root of that release made with debootstrap, from the package archive this
# machine already uses, into which a copy of the working tree goes (build folders left out).
# The root is kept between runs and made again when it is older than a week or was made by
# another version of this script or of scripts/setup.sh. Needs root (debootstrap, chroot,
# mounts); installs debootstrap when it is missing.
#
# usage: scripts/test-other-release.sh [RELEASE]   RELEASE: bookworm or trixie, else the other
# The root: $QUELLAR_OTHER_ROOT, else /var/tmp/quellar-RELEASE.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

if [[ $(id -u) -ne 0 ]]; then
    echo "test-other-release.sh: this needs root (debootstrap, chroot and mounts)" >&2
    exit 1
fi
# shellcheck disable=SC1091 # the system's own file
here=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case ${1:-} in
    bookworm | trixie) release=$1 ;;
    "") case $here in
            bookworm) release=trixie ;;
            trixie) release=bookworm ;;
            *) echo "test-other-release.sh: this is not Debian 12 or 13 ($here)" >&2; exit 1 ;;
        esac ;;
    *) echo "usage: scripts/test-other-release.sh [bookworm|trixie]" >&2; exit 2 ;;
esac
root=${QUELLAR_OTHER_ROOT:-/var/tmp/quellar-$release}

if ! command -v debootstrap >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
fi

# The first Debian archive this machine's apt uses (deb822 sources or a sources.list line).
mirror=$({ cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null || true; } |
    awk '$1 == "URIs:" && $2 !~ /security/ { print $2; exit }
         $1 == "deb" && $2 !~ /security/ && $2 !~ /^\[/ { print $2; exit }')
mirror=${mirror:-http://deb.debian.org/debian}

stamp=$(cat "$0" scripts/setup.sh | sha256sum | cut -c1-16)
mounted=()
unmount_all() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
    mounted=()
}
trap unmount_all EXIT

if [[ ! -f $root/.quellar-stamp || $(cat "$root/.quellar-stamp") != "$stamp" ||
    -n $(find "$root/.quellar-stamp" -mtime +7) ]]; then
    echo "=== a clean Debian $release root in $root, from $mirror"
    rm -rf "$root" "$root.new"
    debootstrap --variant=minbase "$release" "$root.new" "$mirror" >"$root.log" 2>&1 ||
        { tail -n 20 "$root.log"; exit 1; }
    mv "$root.new" "$root"
    echo "$stamp" >"$root/.quellar-stamp"
fi

cp -L /etc/resolv.conf "$root/etc/resolv.conf"
for place in proc sys dev dev/pts dev/shm; do
    mkdir -p "$root/$place"
    case $place in
        proc) mount -t proc proc "$root/proc" ;;
        sys) mount -t sysfs sys "$root/sys" ;;
        dev) mount --bind /dev "$root/dev" ;;
        dev/pts) mount -t devpts devpts "$root/dev/pts" ;;
        dev/shm) mount -t tmpfs shm "$root/dev/shm" ;;
    esac
    mounted+=("$root/$place")
done

echo "=== the working tree, copied to $root/src"
rm -rf "$root/src"
mkdir -p "$root/src"
tar --exclude='./build*' --exclude=./.git -cf - . | tar -C "$root/src" -xf -

echo "=== scripts/test.sh --release-only, in Debian $release"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    TERM="${TERM:-dumb}" /bin/bash -c 'cd /src && scripts/test.sh --release-only'
