#!/usr/bin/env bash
# The browser test: builds the page, serves a copy of it with scripts/web_server.py on a free local
# port and plays it in headless Chromium as a desktop browser and as a phone (tests/web/play_test.mjs,
# bounded to 10 minutes), then checks the upload queue against a collector stand-in
# (tests/web/upload_test.mjs). Screenshots and the server's log go to build/web-test/.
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
# The test serves a new build from its copy, so build/web stays as it was built.
cp -r "$root/build/web" "$out/site"
python3 "$root/scripts/web_server.py" "$out/site" 0 --access-log "$out/access.log" >"$out/server.log" 2>&1 &
server=$!
collector=""
trap 'kill $server $collector 2>/dev/null || true' EXIT
url=""
for _ in $(seq 100); do
  url="$(sed -n 's|^Powerspire: \(http://[^ ]*\).*|\1|p' "$out/server.log")"
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$out/server.log"; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "the web server did not start"; cat "$out/server.log"; exit 1; }
timeout 600 node tests/web/play_test.mjs "$url" "$out" "$out/site" "$out/access.log"

# The upload queue in the browser: the page's events reach a collector stand-in, each once.
collector_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 tests/web/collector_stand_in.py "$collector_port" "$out/collected.jsonl" >"$out/collector.log" 2>&1 &
collector=$!
timeout 180 node tests/web/upload_test.mjs "$url" "http://127.0.0.1:$collector_port/events" "$out/collected.jsonl"
