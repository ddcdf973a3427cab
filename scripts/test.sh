#!/usr/bin/env bash
# The whole check, as root, in this order: the code's format; a build of the two programs without
# any test dependency, installed into a scratch folder, and the Debian package built from it and
# checked; the optimised build and its tests; the same bits on an emulated baseline processor;
# the software extended type natively, the aarch64 build under qemu-aarch64 and the WebAssembly
# build under node, each with its tests, and the programs' bits there against the native ones; the
# web page in Chromium, linted and tested; the build with AddressSanitizer and
# UndefinedBehaviorSanitizer and its tests; a short fuzz run.
# Every build here turns warnings into errors, and nothing may be skipped: a test that skips, or a
# tool that scripts/setup.sh installs and is missing, fails the check.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
ci_options=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DRLC_REQUIRE_TESTS=ON)
# Root may write any file, whatever its permission bits say, so the cases of a read-only file run
# as this user, created by scripts/setup.sh; the runs as root leave them out.
test_user=rlc-test
user_tests=ReadOnlyFile
user_cases="*$user_tests*"

if [[ "$(id -u)" != 0 ]]; then
  echo "test.sh: run it as root; some tests mount file systems" >&2
  exit 1
fi
if ! id -u "$test_user" >/dev/null 2>&1; then
  echo "test.sh: no user $test_user; run scripts/setup.sh" >&2
  exit 1
fi

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# GoogleTest, Google Benchmark and Python are for the tests only: the programs build without them,
# and the Debian package is built from that build and checked.
bash scripts/package.sh -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
rm -rf build/programs/staged
DESTDIR="$PWD/build/programs/staged" cmake --install build/programs >/dev/null
for program in rlc-circuit rlc-plot rlc-sweep; do
  build/programs/staged/usr/bin/"$program" --version
done
bash scripts/check_package.sh

# Modes widened for the test user, each as "MODE PATH", given back on exit.
widened=()
give_back_modes() {
  local entry
  for entry in ${widened[@]+"${widened[@]}"}; do chmod "${entry%% *}" "${entry#* }"; done
}
trap give_back_modes EXIT

# Gives others RIGHTS (such as rx) on PATH where they lack them.
widen() {
  local path="$1" rights="$2"
  [[ -n "$(find "$path" -maxdepth 0 -perm -"o=$rights")" ]] && return
  widened+=("$(stat -c %a "$path") $path")
  chmod "o+$rights" "$path"
}

# Lets the test user reach FILE wherever the repository lies: each folder above it searchable.
reach() {
  local file rights="$2" folder
  file="$(realpath "$1")"
  folder="$(dirname "$file")"
  while [[ "$folder" != / ]]; do
    widen "$folder" x
    folder="$(dirname "$folder")"
  done
  widen "$file" "$rights"
}

# The test user's cases of rlc_plot_test, with a home and temporary folder of its own. Each must
# run and pass: as many as ctest lists.
run_as_test_user() {
  local build="$1"
  local binary="$PWD/$build/tests/cli/rlc_plot_test"
  local expected home output status=0
  expected="$(ctest --test-dir "$build" -N -R "$user_tests" | sed -n 's/^Total Tests: //p')"
  if [[ "${expected:-0}" == 0 ]]; then
    echo "test.sh: ctest lists no cases '$user_tests' in $build" >&2
    return 1
  fi
  reach "$binary" rx
  reach "$PWD/$build/src/cli/rlc_plot/rlc-plot" rx
  reach "$PWD/scripts/lsan.supp" r  # named by LSAN_OPTIONS in the sanitizers' build
  home="$(mktemp -d)"
  chown "$test_user:" "$home"
  output="$(cd "$home" && HOME="$home" TMPDIR="$home" \
    setpriv --reuid="$test_user" --regid="$test_user" --clear-groups \
    "$binary" --gtest_filter="$user_cases" 2>&1)" || status=$?
  rm -rf "$home"
  printf '%s\n' "$output"
  if [[ "$status" != 0 ]] || ! grep -qx "\[  PASSED  \] $expected tests\?\." <<<"$output"; then
    echo "test.sh: the $expected cases '$user_cases' did not all pass as $test_user" >&2
    return 1
  fi
}

# A build's tests, through its emulator if it has one; a test that ctest reports as not run fails.
run_tests() {
  local build="$1"
  local log="$build/Testing/test_sh.log"
  mkdir -p "$build/Testing"
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -E "$user_tests" | tee "$log"
  if grep -q '^The following tests did not run:' "$log"; then
    echo "test.sh: tests were skipped in $build; 'ctest --test-dir $build -V -R NAME' says why" >&2
    return 1
  fi
}

# A native build's whole suite.
run_suite() {
  run_tests "$1"
  run_as_test_user "$1"
}

# The web page that build_wasm.sh writes to build/web, in Debian's Chromium: the npm packages as the
# lock file pins them (no browser of Playwright's own), the lint, then every browser test against
# the optimised build's rlc-plot; a test that is skipped or does not run fails, as with ctest.
run_browser_tests() {
  local log=build/web-test-results.log
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund
  npx eslint .
  mkdir -p build
  RLC_WEB_DIR=build/web RLC_PLOT=build/release/src/cli/rlc_plot/rlc-plot \
    npx playwright test -c tests/web/playwright.config.mjs | tee "$log"
  if grep -Eq '^ +[0-9]+ (skipped|did not run)$' "$log"; then
    echo "test.sh: browser tests were skipped; see $log" >&2
    return 1
  fi
}

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release "${ci_options[@]}"
cmake --build build/release -j "$jobs"
run_suite build/release
if ! bash scripts/check_processors.sh build/release nehalem; then
  echo "test.sh: the baseline CPU check did not pass" >&2
  exit 1
fi

# The software extended type, natively and on other processors; it must give the x87's bits.
cmake -S . -B build/software -G Ninja -DCMAKE_BUILD_TYPE=Release -DRLC_WINDOW=OFF \
  -DRLC_FORCE_SOFTWARE_EXTENDED=ON "${ci_options[@]}"
cmake --build build/software -j "$jobs"
run_suite build/software
bash scripts/build_aarch64.sh "${ci_options[@]}"
run_tests build/aarch64
bash scripts/build_wasm.sh "${ci_options[@]}"
run_tests build/wasm
run_browser_tests
if ! bash scripts/check_processors.sh build/release aarch64 wasm; then
  echo "test.sh: the check of other processors did not pass" >&2
  exit 1
fi

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRLC_SANITIZE=ON \
  "${ci_options[@]}"
cmake --build build/sanitize -j "$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_suite build/sanitize
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

bash scripts/fuzz.sh 10 -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
