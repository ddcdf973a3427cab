#!/usr/bin/env bash
# Cross-builds for 64-bit ARM Linux (cmake/aarch64-linux-gnu.cmake, Debian's g++-aarch64-linux-gnu):
# the libraries without Qt, their tests, and rlc-plot and rlc-sweep as static programs, into
# build/aarch64, with the two programs copied to build/aarch64/bin. The tests then run under
# qemu-aarch64: ctest --test-dir build/aarch64
#   scripts/build_aarch64.sh [CMAKE_OPTION...]
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/aarch64
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake" -DRLC_REQUIRE_TESTS=ON "$@"
cmake --build "$build" -j "$(nproc)"
mkdir -p "$build/bin"
cp "$build/src/cli/rlc_plot/rlc-plot" "$build/src/cli/rlc_sweep/rlc-sweep" "$build/bin/"
