#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang's libFuzzer, with ASan and UBSan) into build/fuzz and runs
# each for a fixed time, starting from its seed corpus in fuzz/corpus/<target>/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 30 s for each of every target
# New inputs the fuzzer finds are kept in build/fuzz/corpus/<target>/ and used by the next run. An
# input that breaks a property is written to build/fuzz/findings/<target>/; run the target on that
# file to see it again (build/fuzz/fuzz/fuzz_<target> FILE).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(server_request client_codecs client_replies input_script pref_values)
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed (scripts/install-deps.sh installs it); no fuzz targets run"
  exit 0
fi
build="${FREETAKER_FUZZ_BUILD_DIR:-$root/build/fuzz}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DFREETAKER_FUZZ=ON -DFREETAKER_TESTS=OFF -DFREETAKER_BENCH=OFF
fi
cmake --build "$build" --target fuzz_targets --parallel "${FREETAKER_JOBS:-$(nproc)}"
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  log="$build/findings/$target.log"
  mkdir -p "$corpus" "$findings"
  # An input that takes more than 10 s is a hang and counts as a finding.
  if "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
    rate=$(awk '/stat::average_exec_per_sec/ {print $2}' "$log")
    echo "fuzz $target: ${seconds} s, ${runs} inputs, ${rate} per second, every property held"
  else
    echo "fuzz $target: FAILED; the input is in $findings/, the log in $log:"
    grep -v '^    #\|^  0x\|^=>\|^Shadow\|^  [A-Z]' "$log" | tail -40
    failed=1
  fi
done
exit $failed
