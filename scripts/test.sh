#!/usr/bin/env bash
# The whole check, in this order: the code's format; a build of the two programs without any test
# dependency, installed into a scratch folder, and the Debian package built from it and checked;
# the optimised build and its tests; the same bits on an emulated processor without AVX2 (skipped,
# and said so, without qemu); the build with AddressSanitizer and UndefinedBehaviorSanitizer and
# its tests; a short fuzz run when clang is present.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# GoogleTest, Google Benchmark and Python are for the tests only: the programs build without them,
# and the Debian package is built from that build and checked.
bash scripts/package.sh
rm -rf build/programs/staged
DESTDIR="$PWD/build/programs/staged" cmake --install build/programs >/dev/null
for program in rlc-circuit rlc-plot rlc-sweep; do
  build/programs/staged/usr/bin/"$program" --version
done
bash scripts/check_package.sh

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
