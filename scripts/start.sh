#!/usr/bin/env bash
# Builds the program and opens its window (on a machine without a desktop, under xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$(nproc)" --target rlc-circuit
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" build/release/src/ui/rlc-circuit
fi
exec build/release/src/ui/rlc-circuit
