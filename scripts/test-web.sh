#!/usr/bin/env bash
# The browser test: builds the page, serves it on a free local port and plays it in headless
# Chromium (tests/web/play_test.mjs, bounded to 5 minutes). Screenshots go to build/web-test/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build-web.sh"
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y nodejs npm
fi
cd "$root"
[ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund)

out="$root/build/web-test"
rm -rf "$out"
mkdir -p "$out"
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 -m http.server --bind 127.0.0.1 --directory "$root/build/web" "$port" >"$out/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done
timeout 300 node tests/web/play_test.mjs "http://127.0.0.1:$port/" "$out" "$root/build/web"

# The upload queue in the browser: the page's events reach a collector stand-in, each once.
collector_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 tests/web/collector_stand_in.py "$collector_port" "$out/collected.jsonl" >"$out/collector.log" 2>&1 &
collector=$!
trap 'kill "$server" "$collector" 2>/dev/null || true' EXIT
timeout 180 node tests/web/upload_test.mjs "http://127.0.0.1:$port/" "http://127.0.0.1:$collector_port/events" \
  "$out/collected.jsonl"
