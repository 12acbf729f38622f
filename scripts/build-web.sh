#!/usr/bin/env bash
# Builds the browser version into build/web/app/web (index.html, freetaker.js, freetaker.wasm) with
# Debian's Emscripten. Bullet and SQLite come from Debian's source packages (apt-get source, once,
# into build/web-deps); nothing else is downloaded.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
deps="${FREETAKER_WEB_DEPS:-$root/build/web-deps}"
build="${FREETAKER_WEB_BUILD_DIR:-$root/build/web}"
jobs="${FREETAKER_JOBS:-$(nproc)}"
# Emscripten's optimiser finds Debian's acorn here.
export NODE_PATH=/usr/share/nodejs
command -v emcmake >/dev/null || { echo "build-web: emscripten is not installed (scripts/install-deps.sh)" >&2; exit 1; }
mkdir -p "$deps"

source_package() {  # prints the unpacked source folder of a Debian source package
  local name="$1" dir
  dir="$(find "$deps" -maxdepth 1 -type d -name "$name-[0-9]*" | head -n 1)"
  if [ -z "$dir" ]; then
    (cd "$deps" && apt-get source -q "$name" >&2)
    dir="$(find "$deps" -maxdepth 1 -type d -name "$name-[0-9]*" | head -n 1)"
  fi
  [ -n "$dir" ] || { echo "build-web: apt-get source $name gave no source folder" >&2; exit 1; }
  echo "$dir"
}

bullet="$(source_package bullet)"
if [ ! -f "$bullet/build/src/LinearMath/libLinearMath.a" ]; then
  emcmake cmake -S "$bullet" -B "$bullet/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_EXTRAS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF >/dev/null
  # The game uses rigid bodies only: no soft bodies.
  cmake --build "$bullet/build" --parallel "$jobs" --target BulletDynamics BulletCollision LinearMath
fi

sqlite="$deps/sqlite-amalgamation"
if [ ! -f "$sqlite/sqlite3.c" ]; then
  tree="$(source_package sqlite3)"
  mkdir -p "$sqlite"
  (cd "$sqlite" && "$tree/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c >/dev/null)
fi

if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DFREETAKER_WEB_BULLET="$bullet" -DFREETAKER_WEB_SQLITE="$sqlite"
fi
cmake --build "$build" --parallel "$jobs"
echo "build-web: $build/app/web"
