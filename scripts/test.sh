#!/usr/bin/env bash
# Builds and runs the whole test suite twice: an optimised build, then one with AddressSanitizer
# and UndefinedBehaviorSanitizer. The optimised build must also give the same bits on an emulated
# processor without AVX2 (skipped without qemu). Then fuzzes the field reading briefly when clang
# is present.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"
baseline=0
bash scripts/check_baseline_cpu.sh build/release || baseline=$?
case "$baseline" in
  0) ;;
  77) echo "baseline CPU check: skipped" ;;
  *) exit 1 ;;
esac

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRLC_SANITIZE=ON
cmake --build build/sanitize -j "$jobs"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

if command -v clang++ >/dev/null; then
  bash scripts/fuzz.sh 20
fi
