# shellcheck shell=bash
# Sourced by the scripts that run something in a clean Debian root of their own: making it with
# debootstrap, from the package archive this machine's apt already uses, mounting what programs
# there need, and copying the working tree in. Needs root. Not a program of its own.
#
#   debian_release                 this machine's release (bookworm, trixie, ...)
#   make_root RELEASE DIR          a new minimal root of RELEASE in DIR (removed first)
#   mount_root DIR                 /proc, /sys, /dev, /dev/pts and /dev/shm in it, and its DNS;
#                                  unmount_roots (set as the EXIT trap) takes them down again
#   copy_tree DIR                  the working tree (build folders and .git left out) to DIR/src
#   in_root DIR COMMAND            runs COMMAND with bash in the root, in /src, with a clean
#                                  environment and no locale

debian_release() {
    # shellcheck disable=SC1091 # the system's own file
    (. /etc/os-release && echo "${VERSION_CODENAME:-}")
}

# The first Debian archive this machine's apt uses (deb822 sources or a sources.list line).
debian_mirror() {
    local mirror
    mirror=$({ cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null || true; } |
        awk '$1 == "URIs:" && $2 !~ /security/ { print $2; exit }
             $1 == "deb" && $2 !~ /security/ && $2 !~ /^\[/ { print $2; exit }')
    echo "${mirror:-http://deb.debian.org/debian}"
}

make_root() {
    local release=$1 dir=$2 mirror
    if ! command -v debootstrap >/dev/null; then
        DEBIAN_FRONTEND=noninteractive apt-get update -q
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
    fi
    mirror=$(debian_mirror)
    echo "=== a clean Debian $release root in $dir, from $mirror"
    rm -rf "$dir" "$dir.new"
    # A debootstrap older than the release has no script of its name; the testing releases
    # are made as unstable is.
    local script=/usr/share/debootstrap/scripts/$release
    [[ -e $script ]] || script=/usr/share/debootstrap/scripts/sid
    debootstrap --variant=minbase "$release" "$dir.new" "$mirror" "$script" >"$dir.log" 2>&1 ||
        { tail -n 20 "$dir.log"; return 1; }
    # The archive's word on when its index goes out of date is for machines that follow it; a
    # root made from a mirror's older copy (testing's index is valid for a week) still installs,
    # its packages still checked against the archive's keys.
    echo 'Acquire::Check-Valid-Until "false";' >"$dir.new/etc/apt/apt.conf.d/80quellar-root"
    mv "$dir.new" "$dir"
}

mounted_places=()
mount_root() {
    local dir=$1 place
    cp -L /etc/resolv.conf "$dir/etc/resolv.conf"
    for place in proc sys dev dev/pts dev/shm; do
        mkdir -p "$dir/$place"
        case $place in
            proc) mount -t proc proc "$dir/proc" ;;
            sys) mount -t sysfs sys "$dir/sys" ;;
            dev) mount --bind /dev "$dir/dev" ;;
            dev/pts) mount -t devpts devpts "$dir/dev/pts" ;;
            dev/shm) mount -t tmpfs shm "$dir/dev/shm" ;;
        esac
        mounted_places+=("$dir/$place")
    done
}
unmount_roots() {
    local i
    for ((i = ${#mounted_places[@]} - 1; i >= 0; i--)); do
        umount -l "${mounted_places[i]}" 2>/dev/null || true
    done
    mounted_places=()
}

copy_tree() {
    local dir=$1
    echo "=== the working tree, copied to $dir/src"
    rm -rf "$dir/src"
    mkdir -p "$dir/src"
    tar --exclude='./build*' --exclude=./.git -cf - . | tar -C "$dir/src" -xf -
}

in_root() {
    local dir=$1
    shift
    chroot "$dir" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        /bin/bash -c "cd /src && $*"
}
