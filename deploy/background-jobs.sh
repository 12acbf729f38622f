# Sourced by the scripts that start servers and tools in the background. Each one started is noted
# with pids+=($!); stop_background_jobs ends them all and waits until each has gone.
pids=()
stop_background_jobs() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
