#!/usr/bin/env bash
# Builds the game and its web server, starts the server on this machine with a fresh shared
# secret, and opens the game window. Extra arguments go to the game (for example --mode sudden
# --sport football). The server stops when the game closes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target freetaker freetaker-server
build="${FREETAKER_BUILD_DIR:-$root/build/release}"

data="${XDG_DATA_HOME:-$HOME/.local/share}/freetaker"
mkdir -p "$data"
chmod 700 "$data"
# The leaderboard's shared secret: made once per installation, readable by this user only.
secret="$data/secret"
if [ ! -s "$secret" ]; then
  (umask 077 && head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$secret")
fi

port="${FREETAKER_PORT:-8080}"
"$build/server/freetaker-server" --bind 127.0.0.1 --port "$port" --db "$data/server.sqlite" \
  --secret-file "$secret" > "$data/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -fs "http://127.0.0.1:$port/health" >/dev/null 2>&1 && break
  kill -0 $server 2>/dev/null || { echo "play: the server did not start; see $data/server.log" >&2; exit 1; }
  sleep 0.1
done

"$build/app/freetaker" --server "http://127.0.0.1:$port" --secret-file "$secret" "$@"
