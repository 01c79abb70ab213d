#!/usr/bin/env bash
# Runs the commands of the README's "Install" and "Uninstall" sections exactly as a user would
# type them, so they cannot break unnoticed.
#
# With STAGE, on this machine, with differences that keep it as it was: what a user runs with
# sudo runs as this user, on a staging folder (DESTDIR) instead of /usr/local, nothing is
# installed with apt, and the package is made but not installed (the package tests unpack and
# run it). The uninstall must leave no file of the install behind, and no folder but those a
# Debian system has anyway.
#
# With --clean-root, for real, as root, in a clean root of this machine's Debian release that
# debootstrap makes afresh: the section's apt lines install exactly the packages it names, the
# package and the /usr/local install both go in, and after the uninstall the system's files are
# what they were before, folder for folder.
#
# usage: scripts/readme-install.sh STAGE | --clean-root
#   STAGE: the staging folder, emptied first. The clean root: $QUELLAR_CLEAN_ROOT, else
#   /var/tmp/quellar-clean-RELEASE, removed at the end.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
usage="usage: scripts/readme-install.sh STAGE | --clean-root"

# The shell commands of a section's code blocks, one per line.
section_commands() {
    awk -v heading="## $1" '/^## /{in_section = ($0 == heading)}
                            in_section && /^```/{in_block = !in_block; next}
                            in_section && in_block && NF' README.md
}

# Runs one section's commands; none there is a failure.
run_section() {
    local name=$1 commands line ran=0
    commands=$(section_commands "$name")
    if [[ -z $commands ]]; then
        echo "readme-install.sh: README.md has no commands under \"## $name\"" >&2
        exit 1
    fi
    while IFS= read -r line; do
        case $line in
            "sudo apt "* | "sudo apt-get "* | "sudo dpkg "*)
                echo "readme-install.sh: not run here (installs on this machine): $line"
                continue
                ;;
            "sudo cmake --install "*)
                line="DESTDIR=$(printf %q "$stage") ${line#sudo }"
                ;;
            "sudo rm "* | "sudo rmdir "* | "sudo update-mime-database "* | "sudo sh -c "*)
                # Removing or writing only ever inside the staging folder.
                [[ $line == *" /usr/local/"* ]] || {
                    echo "readme-install.sh: removes something outside /usr/local: $line" >&2
                    exit 1
                }
                line=${line#sudo }
                line=${line// \/usr\/local\// $(printf %q "$stage")/usr/local/}
                ;;
            "sudo "*)
                echo "readme-install.sh: a command this script does not know how to stage: $line" >&2
                exit 1
                ;;
        esac
        echo "+ $line"
        bash -euo pipefail -c "$line"
        ran=$((ran + 1))
    done <<<"$commands"
    echo "readme-install.sh: $ran commands of \"$name\" ran"
}

# For real, in a clean root: the commands as they stand, run as root (sudo is not installed
# there), apt answering yes for the user.
in_clean_root() {
    local release
    [[ $(id -u) -eq 0 ]] || { echo "readme-install.sh: --clean-root needs root" >&2; exit 1; }
    # shellcheck source=debian-root.sh
    source scripts/debian-root.sh
    release=$(debian_release)
    root=${QUELLAR_CLEAN_ROOT:-/var/tmp/quellar-clean-$release}
    make_root "$release" "$root"
    trap 'unmount_roots; rm -rf "$root"' EXIT
    mount_root "$root"
    copy_tree "$root"
    echo 'APT::Get::Assume-Yes "true";' >"$root/etc/apt/apt.conf.d/90quellar-yes"
    in_root "$root" 'DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null'
    in_root "$root" 'scripts/readme-install.sh --in-root'
}

# Inside the clean root (--in-root): each section's commands for real, and what they did.
for_real() {
    local name commands line snapshot=/tmp/readme-install-before
    find /usr /etc /opt -xdev 2>/dev/null | sort >"$snapshot"
    for name in Install Uninstall; do
        commands=$(section_commands "$name")
        [[ -n $commands ]] || { echo "readme-install.sh: no commands under \"## $name\"" >&2; exit 1; }
        while IFS= read -r line; do
            echo "+ $line"
            DEBIAN_FRONTEND=noninteractive bash -euo pipefail -c "${line#sudo }"
            # What the packages the section names bring is the system's from here on.
            if [[ $line == "sudo apt install --no-install-recommends "* ]]; then
                find /usr /etc /opt -xdev 2>/dev/null | sort >"$snapshot"
            fi
        done <<<"$commands"
        if [[ $name == Install ]]; then
            [[ -x /usr/games/quellar && -x /usr/local/games/quellar ]] || {
                echo "readme-install.sh: the package and the /usr/local install are not both there" >&2
                exit 1
            }
            echo "readme-install.sh: the package and the /usr/local install are in"
        fi
    done
    # What is left of the two installs: every path added to the system since.
    local added
    # (the package's Recommends, which apt brings with it and keeps, left aside).
    added=$(find /usr /etc /opt -xdev 2>/dev/null | sort | comm -13 "$snapshot" - |
        grep -E 'quellar|^/usr/local/|^/usr/games/' || true)
    if [[ -n $added ]]; then
        echo "readme-install.sh: the uninstall left these behind:" >&2
        echo "$added" >&2
        exit 1
    fi
    # And nothing that was there before is gone.
    local gone
    gone=$(find /usr /etc /opt -xdev 2>/dev/null | sort | comm -23 "$snapshot" -)
    if [[ -n $gone ]]; then
        echo "readme-install.sh: the install and uninstall removed these, which were there before:" >&2
        echo "$gone" >&2
        exit 1
    fi
    echo "readme-install.sh: after the uninstall nothing of either install is left, and nothing else is gone"
}

case ${1:-} in
    "") echo "$usage" >&2; exit 2 ;;
    --clean-root) in_clean_root; exit ;;
    --in-root) for_real; exit ;;
esac
stage=$(realpath -m "$1")

rm -rf "$stage"
run_section Install

# What the install must have left: an installed program and a package.
shopt -s nullglob
# (share/quellar is the pattern library's folder, not a program.)
programs=()
for path in "$stage"/usr/local/*/quellar; do
    [[ -f $path ]] && programs+=("$path")
done
packages=(build/quellar_*.deb)
if [[ ${#programs[@]} -ne 1 || ! -x ${programs[0]} ]]; then
    echo "readme-install.sh: no installed program under $stage/usr/local" >&2
    exit 1
fi
if [[ ${#packages[@]} -ne 1 ]]; then
    echo "readme-install.sh: expected one package in build/, found ${#packages[@]}" >&2
    exit 1
fi
installed=$(find "$stage" -type f | wc -l)
echo "readme-install.sh: ${programs[0]#"$stage"} and $((installed - 1)) more files installed, ${packages[0]} made"

run_section Uninstall
# Files none; folders only those a Debian system has before anything is installed.
left=$(cd "$stage" && find . -mindepth 1 \( -type f -o -type l -o -type d \) |
    grep -vxE '\./usr|\./usr/local|\./usr/local/(games|share|share/man)' || true)
if [[ -n $left ]]; then
    echo "readme-install.sh: the uninstall left these behind:" >&2
    echo "$left" >&2
    exit 1
fi
echo "readme-install.sh: the uninstall removed all $installed files and the folders made for them"
