#!/usr/bin/env bash
# Builds Quellar in build/ and starts it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"

# Without a display Qt aborts with a message about platform plugins; say what to do instead.
if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && -z ${QT_QPA_PLATFORM:-} ]]; then
    cat >&2 <<'MSG'
Quellar is a desktop program and needs a graphical display, but neither DISPLAY nor
WAYLAND_DISPLAY is set. To run it anyway:
  xvfb-run -a scripts/run.sh                    in a virtual X server
  QT_QPA_PLATFORM=offscreen build/app/quellar   with no window on any screen
MSG
    exit 1
fi

exec build/app/quellar "$@"
