#!/usr/bin/env bash
# Kills one of two instances behind nginx with SIGKILL 20 times while clients post through nginx,
# then checks that every post answered OK is stored.
#
#   deploy/check-failover.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
work=$(mktemp -d /tmp/freetaker-failover-XXXXXX)
chmod a+rx "$work"  # PostgreSQL runs as nobody when this runs as root
secret=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
base=http://127.0.0.1:18490
. "$root/deploy/background-jobs.sh"
cleanup() {
  stop_background_jobs
  rm -rf "$work"
}
trap cleanup EXIT

FREETAKER_SECRET=$secret WORK=$work/trial BASE_PORT=18400 NGINX_PORT=18490 \
  SERVER_ARGS="--access-log off --rate-limit-posts 0" "$root/deploy/run-local.sh" 2 "$build" >"$work/trial.log" 2>&1 &
trial=$!
pids+=($trial)
for _ in $(seq 300); do grep -q '^ready:' "$work/trial.log" && break; sleep 0.1; done
grep -q '^ready:' "$work/trial.log" || { cat "$work/trial.log" >&2; exit 1; }
db=$(sed -n 's/^database: //p' "$work/trial.log")

# Four clients post distinct scores; each notes the names whose post was answered 200.
post_loop() {
  local client=$1 n=0
  while [[ ! -e $work/stop ]]; do
    n=$((n + 1))
    local name="c${client}n$n" county=Cork mode=main_game_free
    local hash
    hash=$(printf '%s' "${name}4${county}${mode}${secret}" | md5sum | cut -d' ' -f1)
    local status
    status=$(curl -s -o /dev/null -w '%{http_code}' -X POST --max-time 10 \
      "$base/master/add_score_master.php?name=$name&score=4&county=$county&gamemode=$mode&hash=$hash&goals=1&points=1") || true
    [[ $status == 200 ]] && echo "$name" >>"$work/ok-$client"
    [[ $status == 200 ]] || echo "$status" >>"$work/refused-$client"
  done
}
for client in 1 2 3 4; do
  post_loop "$client" &
  pids+=($!)
done

for kill in $(seq 20); do
  sleep 0.5
  kill -9 "$(cat "$work/trial/server-1.pid")" 2>/dev/null || true
  # Wait until the instance is back before the next kill.
  for _ in $(seq 100); do curl -sf http://127.0.0.1:18401/health >/dev/null && break; sleep 0.05; done
done
sleep 1
touch "$work/stop"
for pid in "${pids[@]:1}"; do wait "$pid" 2>/dev/null || true; done

cat "$work"/ok-* | sort -u >"$work/answered"
psql -At "$db" -c "SELECT name FROM scores" | sort -u >"$work/stored"
lost=$(comm -23 "$work/answered" "$work/stored" | wc -l)
refused=$(cat "$work"/refused-* 2>/dev/null | sort | uniq -c | tr '\n' ' ')
echo "posts answered OK: $(wc -l <"$work/answered"), stored: $(wc -l <"$work/stored"), answered OK but not stored: $lost"
echo "other answers (count status): ${refused:-none}"
echo "instance 1 started $(grep -c 'listening on' "$work/trial/server-1.log") times"
[[ $lost -eq 0 ]]
