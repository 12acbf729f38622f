#!/usr/bin/env bash
# Load test of freetaker-server beside nginx serving a static file, both on loopback.
#
#   bench/server/run-load.sh [BUILD_DIR]
#
# Seeds a database with 100,000 scores, starts the server and nginx with a temporary config, runs
# wrk against board reads (the same reply bytes from both), posts and the match-status path, then
# holds thousands of keep-alive clients polling once a second. Prints requests per second and the
# ratio to nginx. Settings from the environment: DURATION (s, default 10), THREADS (server and
# nginx workers, default 4), CONNECTIONS (wrk, default 64), POLLERS (default 5000), SERVER_PORT,
# NGINX_PORT, SCORES.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/server/static-nginx.sh"
build=${1:-$root/build/server}
duration=${DURATION:-10}
threads=${THREADS:-4}
connections=${CONNECTIONS:-64}
pollers=${POLLERS:-5000}
server_port=${SERVER_PORT:-18080}
nginx_port=${NGINX_PORT:-18081}
scores=${SCORES:-100000}

server_exe=$build/server/freetaker-server
seed_exe=$build/bench/server/freetaker-server-seed
pollers_exe=$build/bench/server/freetaker-server-pollers
for exe in "$server_exe" "$seed_exe" "$pollers_exe"; do
  [[ -x $exe ]] || { echo "missing $exe: ninja -C $build freetaker-server freetaker-server-seed freetaker-server-pollers" >&2; exit 1; }
done
for tool in wrk nginx curl; do
  command -v "$tool" >/dev/null || { echo "missing $tool (apt-get install wrk nginx-light curl)" >&2; exit 1; }
done
ulimit -n "$(ulimit -Hn)"

work=$(mktemp -d /tmp/freetaker-load-XXXXXX)
server_pid=""
nginx_pid=""
cleanup() {
  [[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null || true
  [[ -n $nginx_pid ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

secret=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
echo "== seeding $scores scores"
start=$(date +%s)
"$seed_exe" "$work/scores.db" "$scores" "$secret" "$work/posts.lua"
echo "   took $(($(date +%s) - start)) s"

echo "== starting freetaker-server on 127.0.0.1:$server_port ($threads threads) and nginx on 127.0.0.1:$nginx_port"
# Every client of this run comes from 127.0.0.1: the per-client connection cap must cover them all.
FREETAKER_SECRET=$secret "$server_exe" --port "$server_port" --db "$work/scores.db" --threads "$threads" \
  --max-client-connections "$((pollers + 2 * connections + 100))" --access-log off --rate-limit-posts 0 \
  --rate-limit-games 0 --rate-limit-stats 0 >"$work/server.log" 2>&1 &
server_pid=$!
base=http://127.0.0.1:$server_port
for _ in $(seq 100); do curl -sf "$base/health" >/dev/null && break; sleep 0.1; done
curl -sf "$base/health" >/dev/null || { cat "$work/server.log" >&2; exit 1; }

board_all="/master/get_score_master(1).php?mode=main_game_free&version=94&timespan=all_time"
board_today="/master/get_score_master(1).php?mode=main_game_free&version=94&timespan=today"
mkdir -p "$work/www"
curl -sf "$base$board_all" >"$work/www/board.txt"
curl -sf "$base$board_today" >"$work/www/today.txt"
chmod -R a+rX "$work"
write_static_nginx_conf "$work" "$nginx_port" "$threads" 10000
nginx -c "$work/nginx.conf" -p "$work" -g 'daemon off;' &
nginx_pid=$!
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$nginx_port/board.txt" >/dev/null && break; sleep 0.1; done
cmp -s <(curl -sf "http://127.0.0.1:$nginx_port/board.txt") "$work/www/board.txt" || { echo "nginx is not serving" >&2; exit 1; }

# A joined game whose players are both ready, for the status path.
tag=$(curl -sf "$base/multiplayer/insert_new_game.php?name=Load&county=Cork")
curl -sf "$base/multiplayer/insert_or_update_game.php" >/dev/null
curl -sf "$base/multiplayer/join_game.php?name=Test&county=Kerry&game_tag=$tag" >/dev/null
curl -sf "$base/multiplayer/update_status_to_ready.php?player=1&game_tag=$tag" >/dev/null
curl -sf "$base/multiplayer/update_status_to_ready.php?player=2&game_tag=$tag" >/dev/null
status_path="/multiplayer/wait_for_other_player_to_be_ready.php?&game_tag=$tag"
[[ $(curl -sf "$base$status_path") == ready ]] || { echo "status path does not answer ready" >&2; exit 1; }

declare -A rps
run() {  # name, wrk arguments...
  local name=$1
  shift
  local out
  out=$(wrk --latency -d "${duration}s" "$@")
  rps[$name]=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  local p99
  p99=$(awk '$1 == "99%" {print $2}' <<<"$out")
  local errors
  errors=$(grep -E "Non-2xx|Socket errors" <<<"$out" | tr '\n' ' ' || true)
  printf '   %-44s %12s req/s   p99 %-9s %s\n' "$name" "${rps[$name]}" "$p99" "$errors"
}

echo "== wrk, $duration s each, 4 threads, $connections connections unless said"
bytes_all=$(stat -c %s "$work/www/board.txt")
bytes_today=$(stat -c %s "$work/www/today.txt")
run "server: all-time board ($bytes_all bytes)" -t4 -c"$connections" "$base$board_all"
run "nginx: same bytes as a static file" -t4 -c"$connections" "http://127.0.0.1:$nginx_port/board.txt"
run "server: today's board ($bytes_today bytes)" -t4 -c"$connections" "$base$board_today"
run "nginx: today's bytes as a static file" -t4 -c"$connections" "http://127.0.0.1:$nginx_port/today.txt"
run "server: posts (digest checked, stored)" -t4 -c"$connections" -s "$work/posts.lua" "$base"
run "server: all-time board after the posts" -t4 -c"$connections" "$base$board_all"
run "server: match status, 2000 connections" -t4 -c2000 "$base$status_path"
run "nginx: today's bytes, 2000 connections" -t4 -c2000 "http://127.0.0.1:$nginx_port/today.txt"

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
echo "== ratios server / nginx"
echo "   all-time board: $(ratio "${rps["server: all-time board ($bytes_all bytes)"]}" "${rps["nginx: same bytes as a static file"]}")"
echo "   today's board:  $(ratio "${rps["server: today's board ($bytes_today bytes)"]}" "${rps["nginx: today's bytes as a static file"]}")"

echo "== today's board while wrk posts as fast as it can (2 threads, 32 connections each)"
wrk -t2 -c32 -d"$((duration + 2))s" -s "$work/posts.lua" "$base" >"$work/posts-beside.txt" &
posts_pid=$!
sleep 1
run "server: today's board beside saturating posts" -t2 -c32 "$base$board_today"
wait "$posts_pid" || true
printf '   %-44s %12s req/s\n' "server: the posts beside it" "$(awk '/^Requests\/sec:/ {print $2}' "$work/posts-beside.txt")"

echo "== $pollers keep-alive clients polling the match status once a second for $duration s"
"$pollers_exe" "$server_port" "$pollers" "$duration" "$status_path" || echo "   (some pollers failed)"
echo "== the same pollers while wrk reads today's board"
"$pollers_exe" "$server_port" "$pollers" "$duration" "$status_path" &
pollers_pid=$!
sleep 2
run "server: today's board beside $pollers pollers" -t4 -c"$connections" "$base$board_today"
wait "$pollers_pid" || echo "   (some pollers failed)"

echo "== server log"
sed 's/^/   /' "$work/server.log"
