#!/usr/bin/env bash
# The browser test: builds the page, serves a copy of it with scripts/web_server.py on a free local
# port and plays it in headless Chromium as a desktop browser and as a phone (tests/web/play_test.mjs,
# bounded to 10 minutes). Screenshots and the server's log go to build/web-test/.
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
trap 'kill "$server" 2>/dev/null || true' EXIT
url=""
for _ in $(seq 100); do
  url="$(sed -n 's|^Powerspire: \(http://[^ ]*\).*|\1|p' "$out/server.log")"
  [ -n "$url" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$out/server.log"; exit 1; }
  sleep 0.1
done
[ -n "$url" ] || { echo "the web server did not start"; cat "$out/server.log"; exit 1; }
timeout 600 node tests/web/play_test.mjs "$url" "$out" "$out/site" "$out/access.log"
