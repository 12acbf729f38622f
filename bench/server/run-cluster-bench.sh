#!/usr/bin/env bash
# Board reads and score posts with wrk against: one server on SQLite, one server on PostgreSQL, two
# servers on one PostgreSQL behind nginx (deploy/run-local.sh), and nginx serving the same board
# bytes as a static file. Prints requests per second and the 99th-percentile latency of each.
#
#   bench/server/run-cluster-bench.sh [BUILD_DIR]
#
# Environment: DURATION (s a run, 10), CONNECTIONS (64), THREADS (wrk threads, server threads and
# nginx workers, 4), SCORES (seeded into each database, 20000). Rate limits and access logs are off.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/release}
duration=${DURATION:-10}
connections=${CONNECTIONS:-64}
threads=${THREADS:-4}
scores=${SCORES:-20000}
server_exe=$build/server/freetaker-server
seed_exe=$build/bench/server/freetaker-server-seed
for exe in "$server_exe" "$seed_exe"; do
  [[ -x $exe ]] || { echo "missing $exe (build freetaker-server freetaker-server-seed)" >&2; exit 1; }
done
for tool in wrk nginx curl; do command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }; done
ulimit -n "$(ulimit -Hn)"

work=$(mktemp -d /tmp/freetaker-cluster-bench-XXXXXX)
chmod a+rx "$work"
. "$root/deploy/background-jobs.sh"
cleanup() {
  stop_background_jobs
  "$root/deploy/pg-local.sh" stop "$work/pg" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

secret=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
quiet="--access-log off --rate-limit-posts 0 --rate-limit-games 0 --rate-limit-stats 0"
board="/master/get_score_master(1).php?mode=main_game_free&version=94&timespan=all_time"

echo "== seeding $scores scores into SQLite and two PostgreSQL databases"
pg_one=$("$root/deploy/pg-local.sh" start "$work/pg")
pg_two=$("$root/deploy/pg-local.sh" createdb "$work/pg" freetaker_two)
"$seed_exe" "$work/scores.db" "$scores" "$secret" "$work/posts.lua" >/dev/null
"$seed_exe" "$pg_one" "$scores" >/dev/null
"$seed_exe" "$pg_two" "$scores" >/dev/null

wait_up() {
  for _ in $(seq 300); do curl -sf "$1/health" >/dev/null && return 0; sleep 0.1; done
  echo "no answer from $1" >&2
  exit 1
}

# wrk's requests a second and 99th percentile, as "RPS P99".
measure() {
  local out
  out=$(wrk -t"$threads" -c"$connections" -d"${duration}s" --latency "$@")
  echo "$(awk '/Requests\/sec/ { print $2 }' <<<"$out") $(awk '$1 == "99%" { print $2 }' <<<"$out")"
}

results=()
run() {  # NAME URL_BASE: board reads and posts
  local reads posts
  reads=$(measure "$2$board")
  posts=$(measure -s "$work/posts.lua" "$2")
  results+=("$1|$reads|$posts")
}

FREETAKER_SECRET=$secret "$server_exe" --port 18201 --db "$work/scores.db" --threads "$threads" $quiet \
  >"$work/sqlite.log" 2>&1 &
pids+=($!)
wait_up http://127.0.0.1:18201
curl -sf "http://127.0.0.1:18201$board" >"$work/board.txt"
echo "== SQLite, one server"
run "SQLite, one server" http://127.0.0.1:18201

FREETAKER_SECRET=$secret "$server_exe" --port 18202 --db "$pg_one" --threads "$threads" $quiet \
  >"$work/pg-one.log" 2>&1 &
pids+=($!)
wait_up http://127.0.0.1:18202
echo "== PostgreSQL, one server"
run "PostgreSQL, one server" http://127.0.0.1:18202

FREETAKER_SECRET=$secret FREETAKER_DB=$pg_two WORK=$work/two BASE_PORT=18210 NGINX_PORT=18220 THREADS=$threads \
  SERVER_ARGS="$quiet" "$root/deploy/run-local.sh" 2 "$build" >"$work/two.log" 2>&1 &
pids+=($!)
wait_up http://127.0.0.1:18220
echo "== PostgreSQL, two servers behind nginx"
run "PostgreSQL, two servers behind nginx" http://127.0.0.1:18220

mkdir -p "$work/www"
cp "$work/board.txt" "$work/www/board.txt"
chmod -R a+rX "$work/www"
cat >"$work/static.conf" <<CONF
worker_processes $threads;
pid $work/static.pid;
error_log $work/static-error.log;
events { worker_connections 10000; }
http {
  access_log off;
  keepalive_requests 1000000;
  client_body_temp_path $work/static-tmp;
  proxy_temp_path $work/static-tmp;
  fastcgi_temp_path $work/static-tmp;
  uwsgi_temp_path $work/static-tmp;
  scgi_temp_path $work/static-tmp;
  server { listen 127.0.0.1:18230; root $work/www; location / { default_type text/plain; } }
}
CONF
nginx -c "$work/static.conf" -g 'daemon off;' &
pids+=($!)
for _ in $(seq 100); do curl -sf http://127.0.0.1:18230/board.txt >/dev/null && break; sleep 0.1; done
echo "== nginx, the board as a static file ($(wc -c <"$work/board.txt") bytes)"
static=$(measure http://127.0.0.1:18230/board.txt)
results+=("nginx, static file|$static|- -")

echo
echo "| set-up | board reads/s | board p99 | posts/s | posts p99 |"
echo "|---|---|---|---|---|"
for row in "${results[@]}"; do
  IFS='|' read -r name reads posts <<<"$row"
  read -r rr rp <<<"$reads"
  read -r pr pp <<<"$posts"
  echo "| $name | $rr | $rp | $pr | $pp |"
done
