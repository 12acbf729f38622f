#!/usr/bin/env bash
# Installs what the build needs, builds, and runs every test. Window tests run under a virtual
# display (Xvfb) with software rendering, so no screen is needed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${FREETAKER_BUILD_DIR:-$root/build/release}"
cd "$build"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1080x1920x24" ctest --output-on-failure --timeout 300 -j "$(nproc)"
