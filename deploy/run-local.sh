#!/usr/bin/env bash
# A local trial of several freetaker-server instances behind nginx, sharing one PostgreSQL.
#
#   deploy/run-local.sh N [BUILD_DIR]
#
# Starts a throwaway PostgreSQL (deploy/pg-local.sh) unless FREETAKER_DB names one, N instances on
# 127.0.0.1 ports BASE_PORT+1 .. BASE_PORT+N (trusting nginx's X-Forwarded-For), and nginx on
# 127.0.0.1:NGINX_PORT balancing over them, with the upstream and limits of nginx-freetaker.conf.
# An instance that dies is started again. Prints "ready: http://127.0.0.1:NGINX_PORT" and runs
# until interrupted, then stops everything.
# Environment: FREETAKER_SECRET (default: a random one, printed), FREETAKER_DB, BASE_PORT (18100),
# NGINX_PORT (18090), THREADS (4 a process), WORK (a folder for logs and the database; a new one in /tmp).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
count=${1:?how many instances}
build=${2:-$root/build/release}
server_exe=$build/server/freetaker-server
[[ -x $server_exe ]] || { echo "missing $server_exe (cmake --build $build --target freetaker-server)" >&2; exit 1; }
base_port=${BASE_PORT:-18100}
nginx_port=${NGINX_PORT:-18090}
threads=${THREADS:-4}
work=${WORK:-$(mktemp -d /tmp/freetaker-local-XXXXXX)}
mkdir -p "$work"
chmod a+rx "$work"  # nginx's workers read their files here
secret=${FREETAKER_SECRET:-$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')}
[[ -n ${FREETAKER_SECRET:-} ]] || echo "secret: $secret"

. "$root/deploy/background-jobs.sh"
own_pg=""
cleanup() {
  touch "$work/stopping"
  for i in $(seq "$count"); do [[ -f $work/server-$i.pid ]] && kill "$(cat "$work/server-$i.pid")" 2>/dev/null; done
  stop_background_jobs
  [[ -n $own_pg ]] && "$root/deploy/pg-local.sh" stop "$own_pg" || true
}
trap cleanup EXIT
trap 'exit 0' INT TERM

db=${FREETAKER_DB:-}
if [[ -z $db ]]; then
  own_pg=$work/pg
  db=$("$root/deploy/pg-local.sh" start "$own_pg")
fi

upstreams=""
for i in $(seq "$count"); do
  port=$((base_port + i))
  # An instance that dies is started again (its process id is in server-N.pid).
  (
    while [[ ! -e $work/stopping ]]; do
      FREETAKER_SECRET=$secret "$server_exe" --port "$port" --db "$db" --threads "$threads" \
        --trusted-proxy 127.0.0.1 --access-log "$work/access-$i.log" ${SERVER_ARGS:-} >>"$work/server-$i.log" 2>&1 &
      echo $! >"$work/server-$i.pid"
      wait $! || true
      [[ -e $work/stopping ]] || sleep 0.2
    done
  ) &
  pids+=($!)
  upstreams+="    server 127.0.0.1:$port max_fails=3 fail_timeout=5s;"$'\n'
done
for i in $(seq "$count"); do
  port=$((base_port + i))
  for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/health" >/dev/null && break; sleep 0.1; done
  curl -sf "http://127.0.0.1:$port/health" >/dev/null || { cat "$work/server-$i.log" >&2; exit 1; }
done

# The site of nginx-freetaker.conf with this trial's instances and port.
mkdir -p "$work/nginx"
UPSTREAMS=$upstreams awk -v listen="listen 127.0.0.1:$nginx_port;" '
  /^ *server 127\.0\.0\.1:[0-9]+/ { if (!done) printf "%s", ENVIRON["UPSTREAMS"]; done = 1; next }
  /^ *listen 80;/ { print "    " listen; next }
  { print }' "$root/deploy/nginx-freetaker.conf" >"$work/nginx/site.conf"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes $threads;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 10000; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  include $work/nginx/site.conf;
}
CONF
nginx -c "$work/nginx/nginx.conf" -g 'daemon off;' &
pids+=($!)
for _ in $(seq 100); do curl -sf "http://127.0.0.1:$nginx_port/health" >/dev/null && break; sleep 0.1; done
curl -sf "http://127.0.0.1:$nginx_port/health" >/dev/null || { cat "$work/nginx/error.log" >&2; exit 1; }
echo "database: $db"
echo "logs: $work"
echo "ready: http://127.0.0.1:$nginx_port"
wait
