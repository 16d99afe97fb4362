#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the demo use.
# Idempotent; run as root (or through sudo). Safe to run again and again.
set -euo pipefail

packages=(
  # build
  build-essential cmake pkg-config clang
  libclang-rt-14-dev  # libFuzzer and the sanitizer runtimes of clang (fuzz/)
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcups2-dev libdbus-1-dev
  libmotif-dev libxt-dev libx11-dev libxext-dev libxpm-dev libsm-dev libice-dev
  # print servers of the tests and the demo
  cups cups-daemon cups-client cups-ipp-utils cups-filters
  # session bus, X server and screenshots
  dbus dbus-x11 xvfb x11-apps x11-utils xdotool imagemagick netpbm
  # message catalogues (gencat) and accounts of the tests
  libc-bin passwd
  # spoolsend formats manual pages with tbl and nroff ("-a")
  groff-base
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
