#!/usr/bin/env bash
# The whole check, as root, in this order: the code's format; the WebAssembly build, whose web page
# the package carries; the optimised build with its tests, configured with the Debian package's
# options, the package packed from it and checked, once a configure without any test dependency
# shows that such a build takes the same steps; that build's tests; the same bits on an emulated
# baseline processor; the aarch64 build with its tests under qemu-aarch64, the WebAssembly build's
# tests under node, and the programs' bits there against the native ones; the web page in
# Chromium, linted and tested; the build with AddressSanitizer and UndefinedBehaviorSanitizer and
# its tests; a short fuzz run. Each stage says how long it took.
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

# The processor time of this shell's finished children, in clock ticks.
children_ticks() {
  local fields
  read -r -a fields <"/proc/$$/stat"
  echo $((fields[15] + fields[16]))
}

# Runs a stage's command, then says how long the stage took, and how much processor time: on a
# machine shared with other work, the time alone says little.
stage() {
  local name="$1" start="$SECONDS" ticks
  ticks="$(children_ticks)"
  shift
  "$@"
  echo "test.sh: stage $name took $((SECONDS - start)) s," \
    "$((($(children_ticks) - ticks) / $(getconf CLK_TCK))) s of processor time"
}

check_format() {
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
}

# GoogleTest, Google Benchmark and Python are for the tests only: package.sh shows that the
# programs build without them, in the steps the optimised build takes, and packs that build.
build_release_and_package() {
  bash scripts/package.sh --from build/release "${ci_options[@]}"
}

check_installed_package() {
  local program
  rm -rf build/release/staged
  DESTDIR="$PWD/build/release/staged" cmake --install build/release >/dev/null
  for program in rlc-circuit rlc-lab rlc-plot rlc-sweep; do
    build/release/staged/usr/bin/"$program" --version
  done
  bash scripts/check_package.sh
}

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

# The native build's whole suite, and its programs' bits on an emulated baseline processor.
test_release() {
  run_suite build/release
  if ! bash scripts/check_processors.sh build/release nehalem; then
    echo "test.sh: the baseline CPU check did not pass" >&2
    return 1
  fi
}

check_other_processors() {
  if ! bash scripts/check_processors.sh build/release aarch64 wasm; then
    echo "test.sh: the check of other processors did not pass" >&2
    return 1
  fi
}

# -O1, which AddressSanitizer's own advice names, and -g1, enough for the reports (functions, files
# and lines): the sanitizers check the same operations, and the build compiles in a third of the
# time that RelWithDebInfo's -O2 -g takes.
build_sanitize() {
  cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRLC_SANITIZE=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" "${ci_options[@]}"
  cmake --build build/sanitize -j "$jobs"
}

test_sanitize() {
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
    LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" run_suite build/sanitize
}

stage format check_format
# First, as the package takes the page it builds.
stage wasm-build bash scripts/build_wasm.sh "${ci_options[@]}"
stage release-build-and-package build_release_and_package
stage package-check check_installed_package
stage release-tests test_release
# The software extended type is not built on its own: see docs/building.md, "The test command".
stage aarch64-build bash scripts/build_aarch64.sh "${ci_options[@]}"
stage aarch64-tests run_tests build/aarch64
stage wasm-tests run_tests build/wasm
stage browser-tests run_browser_tests
stage other-processors check_other_processors
stage sanitize-build build_sanitize
stage sanitize-tests test_sanitize
stage fuzz bash scripts/fuzz.sh 10 -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
