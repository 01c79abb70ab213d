#!/usr/bin/env bash
# Builds the program in build/ (the Release build of the README's install commands; the tests and
# benchmarks there are built only when asked for) and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Said before anything is built: without a display there is no window to open.
# The virtual X server is the two packages xvfb-run takes, not the whole test bench.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    install=
    sudo=$([[ $(id -u) -eq 0 ]] || echo "sudo ")
    command -v xvfb-run >/dev/null && command -v xauth >/dev/null ||
        install="${sudo}apt-get install -y --no-install-recommends xvfb xauth && "
    cat >&2 <<MSG
Quellar is a desktop program and needs a graphical display, but neither DISPLAY nor
WAYLAND_DISPLAY is set. To run it anyway, in a virtual X server:
  ${install}xvfb-run -a scripts/run.sh
or with no window on any screen:
  QT_QPA_PLATFORM=offscreen scripts/run.sh
MSG
    exit 1
fi

scripts/setup.sh --run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)" --target quellar
exec build/app/quellar
