#!/usr/bin/env bash
# A throwaway PostgreSQL for a local trial: initdb into a folder, listening on a unix socket there.
#
#   deploy/pg-local.sh start DIR     prints the postgresql:// URI of database "freetaker"
#   deploy/pg-local.sh createdb DIR NAME   prints the URI of a further database
#   deploy/pg-local.sh stop DIR
#
# PostgreSQL will not run as root: as root the folder is handed to the user "nobody".
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?folder}
bin=$(pg_config --bindir 2>/dev/null || true)
[[ -x $bin/initdb ]] || bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | tail -1)
[[ -x $bin/initdb ]] || { echo "pg-local: no initdb (apt-get install postgresql)" >&2; exit 1; }
as=()
[[ $(id -u) -eq 0 ]] && as=(runuser -u nobody --)
case $cmd in
start)
  mkdir -p "$dir"
  [[ $(id -u) -eq 0 ]] && chown nobody "$dir"
  "${as[@]}" "$bin/initdb" -D "$dir/data" -A trust -U freetaker -E UTF8 --locale=C --no-sync >"$dir/initdb.log"
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -w -l "$dir/server.log" \
    -o "-k $dir -p 5432 -c listen_addresses='' -c max_connections=200 -c shared_buffers=256MB" start >/dev/null
  "${as[@]}" "$bin/createdb" -h "$dir" -U freetaker freetaker
  echo "postgresql:///freetaker?host=$dir&user=freetaker"
  ;;
createdb)
  "${as[@]}" "$bin/createdb" -h "$dir" -U freetaker "${3:?name}"
  echo "postgresql:///$3?host=$dir&user=freetaker"
  ;;
stop)
  "${as[@]}" "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null
  ;;
esac
