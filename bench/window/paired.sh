#!/usr/bin/env bash
# The window's frame rate in this build beside a reference build (e.g. one of main), measured in one
# run: rounds alternate between the two programs so that both meet the same load, each round one
# repetition of bench_window's game scene at 540 x 960 under Xvfb with Mesa's software GL, held to two
# cores with the rasteriser on two threads. Prints each build's median fps, CPU time a frame (all
# threads), wall time of the engine step and of the swap, their ratios, and the machine's load.
#   bench/window/paired.sh REFERENCE_BUILD_DIR [BUILD_DIR] [ROUNDS]
# FILTER picks the benchmark (default the game scene with the ball waiting: GameScene/; GameSceneShots
# plays shot after shot); REF_ENV (e.g. FREETAKER_FRAME_CACHE=off, with this build as the reference)
# is set for the reference's runs only.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
ref=${1:?usage: paired.sh REFERENCE_BUILD_DIR [BUILD_DIR] [ROUNDS]}
build=${2:-$root/build/release}
rounds=${3:-6}
cores=${CORES:-0,1}
filter=${FILTER:-GameScene/}
for b in "$ref" "$build"; do
  [[ -x $b/bench/window/bench_window ]] || { echo "no $b/bench/window/bench_window" >&2; exit 1; }
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
once() {  # once NAME BUILD [VAR=VALUE...]: one repetition, its "fps cpu_ms step_ms present_ms" appended to $out/NAME
  local name=$1 dir=$2
  shift 2
  env "$@" LIBGL_ALWAYS_SOFTWARE=1 LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1080x1920x24" taskset -c "$cores" \
    "$dir/bench/window/bench_window" --benchmark_filter="$filter" --benchmark_repetitions=1 \
    --benchmark_min_time=3 2>/dev/null |
    awk '/_GameScene|_BenchScene/ && /fps=/ {  # a build without a counter gives "-" for it
      line = ""
      n = split("fps cpu_ms step_ms present_ms", keys, " ")
      for (k = 1; k <= n; ++k) {
        v = "-"
        if (match($0, keys[k] "=[0-9.]+")) v = substr($0, RSTART + length(keys[k]) + 1, RLENGTH - length(keys[k]) - 1)
        line = line (k > 1 ? " " : "") v
      }
      print line
    }' >>"$out/$name"
}
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; cores $cores, $rounds rounds"
for ((i = 0; i < rounds; ++i)); do
  if ((i % 2)); then once this "$build"; once ref "$ref" ${REF_ENV:-}; else once ref "$ref" ${REF_ENV:-}; once this "$build"; fi
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
median() {
  { grep -v -- - || true; } | sort -g | awk '{v[NR] = $1} END {print NR ? ((NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) : "-"}'
}
names=("" "fps         " "cpu_ms/frame" "step_ms     " "present_ms  ")
for f in 1 2 3 4; do
  a=$(cut -d' ' -f$f "$out/this" | median)
  r=$(cut -d' ' -f$f "$out/ref" | median)
  awk -v n="${names[f]}" -v a="$a" -v r="$r" 'BEGIN {
    if (a == "-" || r == "-") printf "%s  this %8s   reference %8s\n", n, a == "-" ? a : sprintf("%.2f", a), r == "-" ? r : sprintf("%.2f", r)
    else printf "%s  this %8.2f   reference %8.2f   ratio %.3f\n", n, a, r, a / r
  }'
done
echo "this:      $(tr '\n' ';' <"$out/this")"
echo "reference: $(tr '\n' ';' <"$out/ref")"
