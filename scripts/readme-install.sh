#!/usr/bin/env bash
# Runs the commands of the README's "Install" section exactly as a user would type them, so they
# cannot break unnoticed, with two differences that keep this machine as it was: what a user runs
# with sudo runs as this user, installing into a staging folder (DESTDIR) instead of /usr/local,
# and the package is made but not installed with apt (the package tests unpack and run it).
#
# usage: scripts/readme-install.sh STAGE     STAGE: the staging folder, emptied first
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
stage=$(realpath -m "${1:?usage: readme-install.sh STAGE}")

# The shell commands of the section's code blocks, one per line.
commands=$(awk '/^## /{in_section = ($0 == "## Install")}
                in_section && /^```/{in_block = !in_block; next}
                in_section && in_block && NF' README.md)
if [[ -z $commands ]]; then
    echo "readme-install.sh: README.md has no commands under \"## Install\"" >&2
    exit 1
fi

rm -rf "$stage"
ran=0
while IFS= read -r line; do
    case $line in
        "sudo apt "* | "sudo apt-get "* | "sudo dpkg "*)
            echo "readme-install.sh: not run here (installs on this machine): $line"
            continue
            ;;
        "sudo cmake --install "*)
            line="DESTDIR=$(printf %q "$stage") ${line#sudo }"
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

# What the commands must have left: an installed program and a package.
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
echo "readme-install.sh: $ran commands ran; ${programs[0]#"$stage"} installed, ${packages[0]} made"
