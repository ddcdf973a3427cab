#!/usr/bin/env bash
# Installs everything the build, the program and the tests need (Debian 12, as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
# The aarch64 build links Debian's own arm64 libpng and zlib (scripts/build_aarch64.sh).
dpkg --add-architecture arm64
apt-get update -qq
apt-get install -y -qq \
  build-essential cmake ninja-build pkg-config \
  qt6-base-dev qt6-base-dev-tools libgl-dev \
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev libpng-dev \
  clang clang-format \
  fonts-dejavu-core fonts-liberation locales \
  xvfb xauth xdotool xclip x11-utils x11-apps imagemagick openbox \
  dbus at-spi2-core python3-pyatspi \
  qemu-user strace libmpfr-dev \
  librsvg2-bin dpkg-dev lintian desktop-file-utils appstream groff man-db
# libFuzzer runtime for scripts/fuzz.sh.
apt-get install -y -qq libclang-rt-14-dev
# The builds for other processors and what runs them: aarch64 under qemu-aarch64 (qemu-user above),
# WebAssembly under node, which emscripten brings (nodejs) unless it is installed already.
apt-get install -y -qq g++-aarch64-linux-gnu libpng-dev:arm64 zlib1g-dev:arm64 emscripten
# The web page's browser tests and benchmark: Debian's Chromium, driven by Playwright from the npm
# registry (scripts/test.sh runs npm ci); python3 builds and serves the page.
apt-get install -y -qq chromium python3
# zbarimg reads the lab's QR codes back in their test: a reader that shares nothing with the encoder.
apt-get install -y -qq zbar-tools
command -v npm >/dev/null || apt-get install -y -qq npm
# Locales the number tests switch to: German (decimal ',') and Pashto (two-byte decimal symbol).
sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
grep -qx 'ps_AF.UTF-8 UTF-8' /etc/locale.gen || echo 'ps_AF.UTF-8 UTF-8' >> /etc/locale.gen
locale-gen
# Root may write any file, whatever its permission bits say: scripts/test.sh runs the tests of a
# read-only file as this user.
id -u rlc-test >/dev/null 2>&1 ||
  useradd --system --user-group --no-create-home --shell /usr/sbin/nologin rlc-test

# The WebAssembly build (scripts/build_wasm.sh) compiles libpng and zlib itself from Debian's
# sources of the versions installed above, Debian's patches applied, so that its PNG files are the
# native ones byte for byte; the build itself never downloads.
wasm_deps=/usr/local/src/rlc-wasm-deps
sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
  >/etc/apt/sources.list.d/debian-src.sources
apt-get update -qq
mkdir -p "$wasm_deps"
for package in libpng-dev zlib1g-dev; do
  package="$package:$(dpkg --print-architecture)"  # not arm64's copy
  source_name="$(dpkg-query -W -f='${source:Package}' "$package")"
  source_version="$(dpkg-query -W -f='${source:Version}' "$package")"
  [[ "$(cat "$wasm_deps/$source_name.installed" 2>/dev/null)" == "$source_version" ]] && continue
  fetched="$(mktemp -d "$wasm_deps/.fetch-XXXXXX")"
  chmod 755 "$fetched"
  # A mirror may serve the security archive's binaries without its sources. Bookworm's own release
  # is the same upstream version with fewer of Debian's fixes; the wasm tests compare its PNG
  # files with the native ones byte for byte.
  if ! (cd "$fetched" && apt-get source -qq "$source_name=$source_version"); then
    echo "setup.sh: $source_name $source_version has no sources here; taking bookworm's" >&2
    rm -rf "${fetched:?}"/*
    (cd "$fetched" && apt-get source -qq "$source_name/bookworm")
  fi
  rm -rf "${wasm_deps:?}/$source_name"
  mv "$fetched" "$wasm_deps/$source_name"
  echo "$source_version" >"$wasm_deps/$source_name.installed"
done
