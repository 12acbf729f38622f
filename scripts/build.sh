#!/usr/bin/env bash
# Configures and builds everything (game, server, tests, benchmarks) into build/release.
# --sanitize builds into build/sanitize with AddressSanitizer and UndefinedBehaviorSanitizer (no
# benchmarks). Other arguments go to the build tool.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FREETAKER_BUILD_DIR:-$root/build/release}"
configure=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="${FREETAKER_SANITIZE_BUILD_DIR:-$root/build/sanitize}"
  configure+=(-DFREETAKER_SANITIZE=ON -DFREETAKER_BENCH=OFF)
fi
command -v ninja >/dev/null 2>&1 && configure+=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${configure[@]}"
fi
cmake --build "$build" --parallel "${FREETAKER_JOBS:-$(nproc)}" "$@"
