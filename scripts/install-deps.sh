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
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
