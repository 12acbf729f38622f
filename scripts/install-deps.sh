#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need. Safe to run twice:
# apt-get skips what is already installed, and the package index is refreshed only when stale.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git ca-certificates clang-format
  libsdl2-dev libstb-dev libepoxy-dev libglm-dev libbullet-dev
  libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libsqlite3-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev libboost-system-dev
  fonts-dejavu-core xvfb xauth mesa-utils libgl1-mesa-dri glslang-tools curl wrk nginx-light
  emscripten chromium dpkg-dev tcl fonttools
  postgresql libpq-dev
  clang libclang-rt-14-dev
)
# Node and npm drive the browser tests (puppeteer-core); a machine may have its own Node already.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)
# The browser build compiles Bullet and SQLite from Debian's source packages (apt-get source): a
# deb-src entry mirroring each Debian entry of the machine's own source list.
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
src_list=/etc/apt/sources.list.d/freetaker-deb-src.sources
fresh_sources=0
if [ ! -f "$src_list" ] && [ -f /etc/apt/sources.list.d/debian.sources ] &&
   ! grep -qs '^Types:.*deb-src' /etc/apt/sources.list.d/debian.sources; then
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$src_list" >/dev/null
  fresh_sources=1
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  [ "$fresh_sources" -eq 0 ] || $SUDO apt-get update -q
  echo "install-deps: all packages present"
  exit 0
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
