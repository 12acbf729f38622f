#!/usr/bin/env bash
# Configures and builds everything (game, server, tests, benchmarks) into build/release.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${FREETAKER_BUILD_DIR:-$root/build/release}"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --parallel "$(nproc)" "$@"
