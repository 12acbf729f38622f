#!/usr/bin/env bash
# Installs what the build needs, builds (the browser version too), and runs every test. Window
# tests run under a virtual display (Xvfb) with software rendering, so no screen is needed; the
# browser tests run in headless Chromium.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# The browser version and its test driver, when Emscripten is installed (install-deps installs it).
if command -v emcmake >/dev/null 2>&1; then
  "$root/scripts/build-web.sh"
  (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
fi
build="${FREETAKER_BUILD_DIR:-$root/build/release}"
cd "$build"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1080x1920x24" ctest --output-on-failure --timeout 300 -j "$(nproc)"
