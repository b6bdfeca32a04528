#!/usr/bin/env bash
# Installs what is missing, builds the main program and starts it; with the
# first argument "admin", the administration program (lorvath-admin)
# instead. Other arguments go to the program.
# Without a display it says so and starts it on a virtual one (xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
program=lorvath
if [ "${1:-}" = admin ]; then
  program=lorvath-admin
  shift
fi
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target "$program"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty): starting $program under xvfb-run."
  exec xvfb-run -a "build/$program" "$@"
fi
exec "build/$program" "$@"
