#!/usr/bin/env bash
# Installs what is missing, builds and starts the simulator.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
uav_install_missing

cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build/release -j "${UAV_JOBS:-2}" --target uavsim

if [ -z "${DISPLAY:-}" ]; then
    echo "No X display found: starting the simulator under a virtual X server (Xvfb)."
    exec xvfb-run -a -s "-screen 0 1600x1200x24" build/release/src/window/uavsim "$@"
fi
exec build/release/src/window/uavsim "$@"
