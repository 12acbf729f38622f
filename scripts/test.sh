#!/usr/bin/env bash
# Installs what the build needs, builds (the browser version too), and runs every test. Window
# tests run under a virtual display (Xvfb) with software rendering, so no screen is needed; the
# browser tests run in headless Chromium.
# --sanitize runs the native suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build/sanitize): any memory error, undefined behaviour or leak of ours fails its test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
build="${FREETAKER_BUILD_DIR:-$root/build/release}"
if [ "${1:-}" = "--sanitize" ]; then
  "$root/scripts/build.sh" --sanitize
  build="${FREETAKER_SANITIZE_BUILD_DIR:-$root/build/sanitize}"
  # Leaks made inside system libraries are not ours (scripts/lsan.supp). Libraries stay loaded to
  # the end, so that a leak inside one is still named when the report is made at exit; the helper
  # that keeps them is loaded first, ahead of the sanitizer runtime. The runtime's own record of
  # dynamic thread-local blocks goes wrong with this glibc (the leak check at exit then crashes
  # scanning a block that is not there), so it is not kept.
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  asan="detect_leaks=1:check_initialization_order=1:strict_init_order=1"
  export ASAN_OPTIONS="$asan:verify_asan_link_order=0:intercept_tls_get_addr=0"
  export LD_PRELOAD="$build/tests/sanitize/libkeep_libraries_loaded.so"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
else
  "$root/scripts/build.sh"
  # The browser version and its test driver, when Emscripten is installed (install-deps installs it).
  if command -v emcmake >/dev/null 2>&1; then
    "$root/scripts/build-web.sh"
    (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
cd "$build"
export LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1080x1920x24" ctest --output-on-failure --timeout 300 -j "$(nproc)"
