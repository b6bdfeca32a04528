#!/usr/bin/env bash
# Installs what is missing, builds the main program and starts it. Without a
# display it says so and starts it on a virtual one (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target lorvath
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty): starting lorvath under xvfb-run."
  exec xvfb-run -a build/lorvath "$@"
fi
exec build/lorvath "$@"
