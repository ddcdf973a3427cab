#!/usr/bin/env bash
# Builds the libraries, their tests and both programs for WebAssembly with emscripten into
# build/wasm. The programs are build/wasm/bin/rlc-plot.js and rlc-sweep.js, each beside its .wasm,
# and run under node with the native programs' options and files:
#   node build/wasm/bin/rlc-plot.js --span 30 --csv out.csv
# The tests run under node too: ctest --test-dir build/wasm
# The web page lands in build/web (the module rlc-page.js with its page); RLC_WASM_TARGET=rlc-web
# builds that alone, as scripts/start_web.sh does.
# libpng and zlib are built first, once, into build/wasm/deps from the Debian sources that
# scripts/setup.sh fetched; nothing is downloaded. Further arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
build="$PWD/build/wasm"
deps="$build/deps"
sources=/usr/local/src/rlc-wasm-deps
jobs="$(nproc)"
# emscripten's JavaScript tools need acorn, which Debian installs as a node module there.
export NODE_PATH=/usr/share/nodejs

for tool in emcmake emconfigure emmake node; do
  if ! command -v "$tool" >/dev/null; then
    echo "build_wasm.sh: no $tool; run scripts/setup.sh" >&2
    exit 1
  fi
done

# The unpacked tree of the Debian source package NAME.
source_tree() {
  local trees=()
  if [[ -d "$sources/$1" ]]; then
    mapfile -t trees < <(find "$sources/$1" -mindepth 1 -maxdepth 1 -type d)
  fi
  if [[ "${#trees[@]}" != 1 ]]; then
    echo "build_wasm.sh: no sources of $1 in $sources; run scripts/setup.sh" >&2
    exit 1
  fi
  echo "${trees[0]}"
}

zlib_tree="$(source_tree zlib)"
libpng_tree="$(source_tree libpng1.6)"
# Debian's source versions, so that a new one fetched by setup.sh is built again.
wanted="$(cd "$sources" && ls ./*/*.dsc)"
if [[ "$(cat "$deps/built-from" 2>/dev/null)" != "$wanted" ]]; then
  rm -rf "$deps"
  mkdir -p "$deps/build"
  # Each is built in place in a copy of its sources. zlib takes Debian's own flags, less
  # UNALIGNED_OK, which Debian sets for x86 alone; libpng takes Debian's -O2.
  cp -r "$zlib_tree" "$deps/build/zlib"
  (cd "$deps/build/zlib" &&
    CFLAGS="-O3 -D_REENTRANT" emconfigure ./configure --static --prefix="$deps" &&
    emmake make -j "$jobs" libz.a && emmake make install) >"$deps/build/zlib.log" 2>&1 ||
    { tail -n 30 "$deps/build/zlib.log" >&2; exit 1; }
  cp -r "$libpng_tree" "$deps/build/libpng"
  (cd "$deps/build/libpng" &&
    emconfigure ./configure --host=wasm32-unknown-emscripten --disable-shared --enable-static \
      --prefix="$deps" CFLAGS="-O2" CPPFLAGS="-I$deps/include" LDFLAGS="-L$deps/lib" &&
    emmake make -j "$jobs" libpng16.la &&
    emmake make install-libLTLIBRARIES install-pkgincludeHEADERS \
      install-nodist_pkgincludeHEADERS) >"$deps/build/libpng.log" 2>&1 ||
    { tail -n 30 "$deps/build/libpng.log" >&2; exit 1; }
  echo "$wanted" >"$deps/built-from"
  echo "build_wasm.sh: built zlib and libpng from $zlib_tree and $libpng_tree"
fi

# emcmake would give ctest node with a flag that node 20 refuses (--experimental-wasm-threads), so
# the emulator is named here. The programs land in bin/, as do the test programs.
emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm32-emscripten.cmake" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node)" \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$build/bin" \
  -DZLIB_LIBRARY="$deps/lib/libz.a" -DZLIB_INCLUDE_DIR="$deps/include" \
  -DPNG_LIBRARY="$deps/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$deps/include/libpng16" \
  -DRLC_WEB_DIR="$PWD/build/web" "$@"
cmake --build "$build" -j "$jobs" ${RLC_WASM_TARGET:+--target "$RLC_WASM_TARGET"}
