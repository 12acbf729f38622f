#!/usr/bin/env bash
# The game scene's frame rate at 540 x 960 with software GL in both builds, in one run: the desktop
# window (bench_window under Xvfb) beside the browser page in headless Chromium (PageBench.mjs, which
# also gives the page's download size and time to first frame). Both are held to the same two cores.
#   bench/web/run.sh [BUILD_DIR] [WEB_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
web=${2:-$root/build/web/app/web}
cores=${CORES:-0,1}
echo "== desktop window (Xvfb, Mesa software GL), cores $cores"
LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x1920x24" taskset -c "$cores" \
  "$build/bench/window/bench_window" --benchmark_filter=GameScene --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
echo "== browser page (headless Chromium, SwiftShader), cores $cores"
taskset -c "$cores" node "$root/bench/web/PageBench.mjs" "$build/server/freetaker-server" "$web"
