#!/usr/bin/env bash
# Builds the Debian package build/package/rlc-circuit_<version>_amd64.deb with Debian's compiler and
# linker flags and rlc-plot linked dynamically, packed by CPack from what `cmake --install`
# installs under /usr, with the web page that rlc-lab serves: build/web, brought up to date first
# by scripts/build_wasm.sh (its page alone).
#   scripts/package.sh [CMAKE_OPTION...]
#       builds the programs alone, with no test dependency, in build/programs, and packs them
#   scripts/package.sh --from BUILD [CMAKE_OPTION...]
#       builds BUILD, a folder in the repository (the test command's build/release, tests and
#       all), with the package's options and packs it, once a configure of build/programs without
#       the tests shows that each of its build steps is one of BUILD's: the package is what a
#       build without the test tools makes
# The options are added to both configure calls.
set -euo pipefail
cd "$(dirname "$0")/.."
programs=build/programs
build="$programs"
if [[ "${1:-}" == --from ]]; then
  build="${2:?package.sh: --from needs a build folder}"
  shift 2
fi
# The programs are stripped before they are packed (packaging/strip_programs.cmake), so Debian's
# -g would only slow the build down.
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1" | sed 's/\(^\| \)-g\( \|$\)/\1/'; }

# A build without rsvg-convert leaves out the icons the package must hold.
if ! rsvg_convert="$(command -v rsvg-convert)"; then
  echo "package.sh: needs rsvg-convert (Debian package librsvg2-bin) to draw the icons" >&2
  exit 1
fi

# The page is built by emscripten, not by the native build; an existing build/wasm keeps the
# options it was configured with.
RLC_WASM_TARGET=rlc-web bash scripts/build_wasm.sh >/dev/null
web="$PWD/build/web"
if [[ ! -f "$web/lab.html" ]]; then
  echo "package.sh: scripts/build_wasm.sh left no page in $web" >&2
  exit 1
fi

# Given on the command line, and zlib and libpng looked up again, so that a build folder configured
# before for a static rlc-plot or other flags is brought to the package's.
package_options=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr
  -DRLC_STATIC_PLOT=OFF -UZLIB_LIBRARY_RELEASE -UPNG_LIBRARY_RELEASE -DRSVG_CONVERT="$rsvg_convert"
  -DRLC_PACKAGE_WEB_DIR="$web"
  -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)")
without_tests=(-DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON)

if [[ "$build" == "$programs" ]]; then
  cmake -S . -B "$programs" "${package_options[@]}" "$@" "${without_tests[@]}"
else
  cmake -S . -B "$programs" "${package_options[@]}" "$@" "${without_tests[@]}" >/dev/null
  cmake -S . -B "$build" "${package_options[@]}" "$@"
  # Each step's command, with the build folder's name, and the hash of it that names a depfile,
  # left out.
  steps() {
    ninja -C "$1" -t commands | sed -E "s|$PWD/$1\b|BUILD|g; s|/d/[0-9a-f]{64}\.d|/d/HASH.d|g" |
      LC_ALL=C sort -u
  }
  missing="$(LC_ALL=C comm -23 <(steps "$programs") <(steps "$build"))"
  if [[ -n "$missing" ]]; then
    echo "package.sh: these steps of a build without tests are not $build's:" >&2
    printf '%s\n' "$missing" >&2
    exit 1
  fi
fi
cmake --build "$build" -j "$(nproc)"
rm -rf build/package
cpack --config "$build/CPackConfig.cmake" -B build/package
