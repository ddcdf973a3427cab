#!/usr/bin/env bash
# Builds the Debian package build/package/rlc-circuit_<version>_amd64.deb: the programs alone, with
# no test dependency, Debian's compiler and linker flags and rlc-plot linked dynamically, then
# packed by CPack from what `cmake --install` installs under /usr.
#   scripts/package.sh [CMAKE_OPTION...]    options added to the configure call
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/programs
flags() { DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"; }

# A build without rsvg-convert leaves out the icons the package must hold.
if ! rsvg_convert="$(command -v rsvg-convert)"; then
  echo "package.sh: needs rsvg-convert (Debian package librsvg2-bin) to draw the icons" >&2
  exit 1
fi

# Given on the command line, and zlib and libpng looked up again, so that a build folder configured
# before for a static rlc-plot or other flags is brought to the package's.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON -DCMAKE_INSTALL_PREFIX=/usr -DRLC_STATIC_PLOT=OFF \
  -UZLIB_LIBRARY_RELEASE -UPNG_LIBRARY_RELEASE -DRSVG_CONVERT="$rsvg_convert" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF \
  -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" \
  "$@"
cmake --build "$build" -j "$(nproc)"
rm -rf build/package
cpack --config "$build/CPackConfig.cmake" -B build/package
