#!/usr/bin/env bash
# Installs everything the build, the program and the tests need (Debian 12, as root).
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive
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
# Locales the number tests switch to: German (decimal ',') and Pashto (two-byte decimal symbol).
sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
grep -qx 'ps_AF.UTF-8 UTF-8' /etc/locale.gen || echo 'ps_AF.UTF-8 UTF-8' >> /etc/locale.gen
locale-gen
# Root may write any file, whatever its permission bits say: scripts/test.sh runs the tests of a
# read-only file as this user.
id -u rlc-test >/dev/null 2>&1 ||
  useradd --system --user-group --no-create-home --shell /usr/sbin/nologin rlc-test
