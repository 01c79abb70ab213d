#!/usr/bin/env bash
# Runs the commands of the README's "Install" and "Uninstall" sections exactly as a user would
# type them, so they cannot break unnoticed, with differences that keep this machine as it was:
# what a user runs with sudo runs as this user, on a staging folder (DESTDIR) instead of
# /usr/local, and the package is made but not installed with apt (the package tests unpack and
# run it). The uninstall must leave no file of the install behind.
#
# usage: scripts/readme-install.sh STAGE     STAGE: the staging folder, emptied first
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
stage=$(realpath -m "${1:?usage: readme-install.sh STAGE}")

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
            "sudo rm "*)
                # Only ever inside the staging folder.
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

rm -rf "$stage"
run_section Install

# What the install must have left: an installed program and a package.
shopt -s nullglob
programs=("$stage"/usr/local/*/quellar)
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
left=$(find "$stage" -type f -o -type l)
if [[ -n $left ]]; then
    echo "readme-install.sh: the uninstall left these behind:" >&2
    echo "${left//"$stage"/}" >&2
    exit 1
fi
echo "readme-install.sh: the uninstall removed all $installed files"
