#!/usr/bin/env bash
# Today's board and the head-to-head status path, each beside nginx serving the same bytes as a
# static file, in one run: ROUNDS rounds of
#  - wrk against every target, a closed loop: each connection sends its next request as soon as the
#    last is answered, so its latency is about connections / throughput whatever serves it;
#  - STATUS_CONNECTIONS clients polling the status path at each rate of POLLS a second each, an open
#    loop (freetaker-server-pollers): polls fall due on a fixed schedule and each latency is counted
#    from the time its poll was due, so a stall is not hidden by the polls it held back;
# then the median of each figure and the ratio to nginx, and for the pollers the CPU time (user and
# system, all threads or workers) spent on each answer. The machine's load average is printed
# before every round.
#
#   bench/server/run-reads.sh [BUILD_DIR] [OTHER_BUILD_DIR]
#
# OTHER_BUILD_DIR, when given, is a second build of an older commit whose server is measured in the
# same rounds on a copy of the same database, so the two can be compared in one run; its seeder
# makes the database (this build's server migrates it forward).
# Environment: DURATION (s a wrk run, 10), ROUNDS (3), THREADS (server threads and nginx workers, 4),
# POLLS (rates a second per poller, "1 10": the game's match clock polls once a second), SCORES (seeded over 90 days, 100000), TODAY (further scores seeded at the start, so that today's
# board is about 20 KB at any hour: 1000), BOARD_CONNECTIONS (64), STATUS_CONNECTIONS (2000). Needs wrk, nginx and
# curl (scripts/install-deps.sh installs them). Access logs and rate limits are off.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
. "$root/bench/server/static-nginx.sh"
build=${1:-$root/build/release}
other=${2:-}
duration=${DURATION:-10}
rounds=${ROUNDS:-3}
threads=${THREADS:-4}
scores=${SCORES:-100000}
today=${TODAY:-1000}
board_connections=${BOARD_CONNECTIONS:-64}
status_connections=${STATUS_CONNECTIONS:-2000}
polls=${POLLS:-1 10}

seed_exe=$build/bench/server/freetaker-server-seed
[[ -n $other && -x $other/bench/server/freetaker-server-seed ]] && seed_exe=$other/bench/server/freetaker-server-seed
pollers_exe=$build/bench/server/freetaker-server-pollers
servers=("this:$build/server/freetaker-server")
[[ -n $other ]] && servers+=("other:$other/server/freetaker-server")
for exe in "$seed_exe" "$pollers_exe" "${servers[@]#*:}"; do
  [[ -x $exe ]] || { echo "missing $exe (build freetaker-server freetaker-server-seed freetaker-server-pollers)" >&2; exit 1; }
done
for tool in wrk nginx curl; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
ulimit -n "$(ulimit -Hn)"

work=$(mktemp -d /tmp/freetaker-reads-XXXXXX)
chmod a+rx "$work"
. "$root/deploy/background-jobs.sh"
cleanup() {
  stop_background_jobs
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() {  # url [log]: up to 30 s, since a loaded machine can be slow to start a server
  for _ in $(seq 300); do curl -sf "$1" >/dev/null && return 0; sleep 0.1; done
  echo "nothing answers $1" >&2
  [[ -n ${2:-} ]] && cat "$2" >&2
  return 1
}

secret=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
echo "== seeding $scores scores over 90 days and $today more now"
"$seed_exe" "$work/seed.db" "$scores" --today "$today" >/dev/null

board="/master/get_score_master(1).php?mode=main_game_free&version=94&timespan=today"
declare -A base status ports procs
port=18180
for entry in "${servers[@]}"; do
  name=${entry%%:*}
  cp "$work/seed.db" "$work/$name.db"
  FREETAKER_SECRET=$secret "${entry#*:}" --port "$port" --db "$work/$name.db" --threads "$threads" \
    --max-client-connections "$((status_connections + 1000))" --access-log off --rate-limit-posts 0 \
    --rate-limit-games 0 --rate-limit-stats 0 >"$work/$name.log" 2>&1 &
  pids+=($!)
  procs[$name]=$!
  base[$name]=http://127.0.0.1:$port
  ports[$name]=$port
  wait_for "${base[$name]}/health" "$work/$name.log"
  # A joined game whose players are both ready: every poll of the status path answers "ready".
  url=${base[$name]}/multiplayer
  tag=$(curl -sf "$url/insert_new_game.php?name=Load&county=Cork")
  curl -sf "$url/insert_or_update_game.php" >/dev/null
  curl -sf "$url/join_game.php?name=Test&county=Kerry&game_tag=$tag" >/dev/null
  curl -sf "$url/update_status_to_ready.php?player=1&game_tag=$tag" >/dev/null
  curl -sf "$url/update_status_to_ready.php?player=2&game_tag=$tag" >/dev/null
  status[$name]="/multiplayer/wait_for_other_player_to_be_ready.php?&game_tag=$tag"
  port=$((port + 1))
done

mkdir -p "$work/www"
first=${servers[0]%%:*}
curl -sf "${base[$first]}$board" >"$work/www/today.txt"
curl -sf "${base[$first]}${status[$first]}" >"$work/www/status.txt"
[[ $(cat "$work/www/status.txt") == ready ]] || { echo "the status path does not answer ready" >&2; exit 1; }
for name in "${!base[@]}"; do
  cmp -s <(curl -sf "${base[$name]}$board") "$work/www/today.txt" || { echo "$name serves another board" >&2; exit 1; }
done
chmod -R a+rX "$work/www"
write_static_nginx_conf "$work" "$port" "$threads" "$((status_connections + 1000))"
nginx -c "$work/nginx.conf" -p "$work" -g 'daemon off;' 2>"$work/nginx-start.log" &
pids+=($!)
nginx_master=$!
nginx=http://127.0.0.1:$port
wait_for "$nginx/today.txt"
procs[nginx]=$(pgrep -P "$nginx_master" | tr '\n' ' ')  # the workers
cmp -s <(curl -sf "$nginx/today.txt") "$work/www/today.txt" || { echo "nginx is not serving the board" >&2; exit 1; }

# Milliseconds of a wrk latency ("850.00us", "2.34ms", "1.20s").
to_ms() {
  awk -v t="$1" 'BEGIN {
    if (t ~ /us$/) printf "%.2f", substr(t, 1, length(t) - 2) / 1000;
    else if (t ~ /ms$/) printf "%.2f", substr(t, 1, length(t) - 2);
    else if (t ~ /s$/) printf "%.2f", substr(t, 1, length(t) - 1) * 1000;
    else print "n/a" }'
}

declare -A rps p99 cpu
run() {  # figure, connections, url
  local out rate tail
  out=$(wrk --latency -t4 -c"$2" -d"${duration}s" "$3")
  rate=$(awk '/^Requests\/sec:/ {print $2}' <<<"$out")
  tail=$(to_ms "$(awk '$1 == "99%" {print $2}' <<<"$out")")
  rps[$1]+="$rate "
  p99[$1]+="$tail "
  printf '   %-36s %12s req/s   p99 %8s ms   %s\n' "$1" "$rate" "$tail" \
    "$(grep -E "Non-2xx|Socket errors" <<<"$out" | tr '\n' ' ' || true)"
}

# CPU time used so far (user and system, in clock ticks) by the processes named.
ticks() { for pid in $1; do cut -d' ' -f14,15 "/proc/$pid/stat"; done | awk '{ t += $1 + $2 } END { print t }'; }
tick=$(getconf CLK_TCK)

poll() {  # figure, port, path, polls a second each, processes serving them
  local out rate tail answers used spent
  used=$(ticks "$5")
  out=$("$pollers_exe" "$2" "$status_connections" "$duration" "$3" "$4" || true)
  used=$(($(ticks "$5") - used))
  rate=$(sed -n 's/.* answers in [0-9.]* s (\([0-9]*\)\/s.*/\1/p' <<<"$out")
  tail=$(sed -n 's/.* from due p50 [0-9.]* p99 \([0-9.]*\) .*/\1/p' <<<"$out")
  answers=$(sed -n 's/.* \([0-9]*\) answers in .*/\1/p' <<<"$out")
  rps[$1]+="$rate "
  p99[$1]+="$tail "
  spent=$(awk -v t="$used" -v hz="$tick" -v n="$answers" 'BEGIN { printf "%.1f", (n > 0 ? t * 1e6 / hz / n : 0) }')
  cpu[$1]+="$spent "
  printf '   %-36s %12s req/s   p99 %8s ms   %s, CPU %s us an answer\n' "$1" "$rate" "$tail" \
    "$(sed -n 's/.*(\([0-9]*\/s, offered [0-9]*\/s\)), \([0-9]* failures\).*p99.9 \([0-9.]*\) max \([0-9.]*\).*/\1, \2, p99.9 \3 max \4 ms/p' <<<"$out")" \
    "$spent"
}

for ((round = 1; round <= rounds; ++round)); do
  echo "== round $round of $rounds: wrk, 4 threads, ${duration} s a run; load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
  run "nginx: today's board" "$board_connections" "$nginx/today.txt"
  for entry in "${servers[@]}"; do
    run "${entry%%:*}: today's board" "$board_connections" "${base[${entry%%:*}]}$board"
  done
  run "nginx: status, $status_connections conns" "$status_connections" "$nginx/status.txt"
  for entry in "${servers[@]}"; do
    name=${entry%%:*}
    run "$name: status, $status_connections conns" "$status_connections" "${base[$name]}${status[$name]}"
  done
  for rate in $polls; do
    poll "nginx: status, $rate polls/s each" "$port" /status.txt "$rate" "${procs[nginx]}"
    for entry in "${servers[@]}"; do
      name=${entry%%:*}
      poll "$name: status, $rate polls/s each" "${ports[$name]}" "${status[$name]}" "$rate" "${procs[$name]}"
    done
  done
done
echo "== load average after the rounds $(cut -d' ' -f1-3 /proc/loadavg)"

median() { tr ' ' '\n' <<<"$1" | grep -v '^$' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
echo "== medians of $rounds (board: $(stat -c %s "$work/www/today.txt") bytes, $board_connections connections)"
kinds=("today's board" "status, $status_connections conns")
for rate in $polls; do kinds+=("status, $rate polls/s each"); done
spent() { [[ -n ${cpu[$1]:-} ]] && echo "   CPU $(median "${cpu[$1]}") us an answer"; }
for kind in "${kinds[@]}"; do
  reference=$(median "${rps["nginx: $kind"]}")
  printf '   %-36s %12s req/s   p99 %8s ms%s\n' "nginx: $kind" "$reference" "$(median "${p99["nginx: $kind"]}")" \
    "$(spent "nginx: $kind")"
  for entry in "${servers[@]}"; do
    figure="${entry%%:*}: $kind"
    rate=$(median "${rps[$figure]}")
    printf '   %-36s %12s req/s   p99 %8s ms   %s x nginx%s\n' "$figure" "$rate" "$(median "${p99[$figure]}")" \
      "$(ratio "$rate" "$reference")" "$(spent "$figure")"
  done
done
