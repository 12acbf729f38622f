#!/usr/bin/env bash
# Builds the game, its browser version and its web server, starts the server on this machine with
# a fresh shared secret (it also serves the browser version at /play/), prints the address to open
# on a phone, and opens the game window. `--bind ADDR` (first) makes the server listen on ADDR
# instead of this machine only, so that a phone on the same network reaches it; other arguments go
# to the game (for example --mode sudden --sport football). The server stops when the game closes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bind=127.0.0.1
if [ "${1:-}" = "--bind" ]; then
  bind="${2:?--bind needs an address}"
  shift 2
fi
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target freetaker freetaker-server
"$root/scripts/build-web.sh"
build="${FREETAKER_BUILD_DIR:-$root/build/release}"
web="${FREETAKER_WEB_BUILD_DIR:-$root/build/web}/app/web"

data="${XDG_DATA_HOME:-$HOME/.local/share}/freetaker"
mkdir -p "$data"
chmod 700 "$data"
# The leaderboard's shared secret: made once per installation, readable by this user only.
secret="$data/secret"
if [ ! -s "$secret" ]; then
  (umask 077 && head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$secret")
fi

# The page's folder: the browser build and the installation's settings beside it. Whoever can open
# the page can read them, the shared secret included (the browser posts scores with it), so the
# folder is served to this machine only unless --bind says otherwise.
play="$data/play"
rm -rf "$play"
mkdir -p "$play"
cp "$web/index.html" "$web/freetaker.js" "$web/freetaker.wasm" "$play/"
(umask 077 && printf '{"secret": "%s"}\n' "$(cat "$secret")" > "$play/settings.json")

port="${FREETAKER_PORT:-8080}"
"$build/server/freetaker-server" --bind "$bind" --port "$port" --db "$data/server.sqlite" \
  --secret-file "$secret" --web-root "$play" > "$data/server.log" 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null || true' EXIT
# This machine reaches the server at loopback unless it listens on one address only.
here=127.0.0.1
[ "$bind" = 127.0.0.1 ] || [ "$bind" = 0.0.0.0 ] || here="$bind"
for _ in $(seq 50); do
  curl -fs "http://$here:$port/health" >/dev/null 2>&1 && break
  kill -0 $server 2>/dev/null || { echo "play: the server did not start; see $data/server.log" >&2; exit 1; }
  sleep 0.1
done

host="$bind"
if [ "$bind" = "0.0.0.0" ]; then host="$(hostname -I 2>/dev/null | awk '{print $1}')"; host="${host:-$bind}"; fi
echo "play: the browser version is at http://$host:$port/play/"
if [ "$bind" = 127.0.0.1 ]; then
  echo "play: (this machine only; scripts/play.sh --bind 0.0.0.0 lets a phone on the same network open it)"
fi

"$build/app/freetaker" --server "http://$here:$port" --secret-file "$secret" "$@"
