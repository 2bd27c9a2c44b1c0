#!/usr/bin/env bash
# The browser test: builds the page, serves a copy of it with scripts/web_server.py on a free local
# port and plays it in headless Chromium as a desktop browser and as a phone (tests/web/play_test.mjs,
# bounded to 10 minutes), then checks the upload queue against a collector stand-in
# (tests/web/upload_test.mjs). Screenshots and the server's log go to build/web-test/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build-web.sh"
. "$root/scripts/web-test-env.sh"
web_test_tools
cd "$root"

out="$root/build/web-test"
rm -rf "$out"
mkdir -p "$out"
# The test serves a new build from its copy, so build/web stays as it was built.
cp -r "$root/build/web" "$out/site"
web_server=""
collector=""
trap 'kill $web_server $collector 2>/dev/null || true' EXIT
web_serve "$out/site" "$out/server.log" --access-log "$out/access.log"
url=$web_url
timeout 600 node tests/web/play_test.mjs "$url" "$out" "$out/site" "$out/access.log"

# The upload queue in the browser: the page's events reach a collector stand-in, each once.
collector_port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
python3 tests/web/collector_stand_in.py "$collector_port" "$out/collected.jsonl" >"$out/collector.log" 2>&1 &
collector=$!
timeout 180 node tests/web/upload_test.mjs "$url" "http://127.0.0.1:$collector_port/events" "$out/collected.jsonl"
