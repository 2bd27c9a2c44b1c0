#!/usr/bin/env bash
# Measures the browser build at several optimisations in one run: each is built into
# build/web<OPT> (from build/web-build<OPT>), served, and met by tests/web/measure.mjs as a phone
# meets it (the time to the first frame on a slow phone, the bytes received, a fight's frame rate
# and the game's work per frame); the builds take turns in every round.
# Usage: scripts/measure-web.sh [--rounds N] [OPT ...]   (default: 3 rounds of -O3 -Os -Oz)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds=3
opts=()
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds)
      [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || { echo "--rounds takes a whole number above 0"; exit 2; }
      rounds=$2
      shift 2 ;;
    -O3|-O2|-Os|-Oz) opts+=("$1"); shift ;;
    *) echo "unknown option $1 (usage: scripts/measure-web.sh [--rounds N] [-O3|-O2|-Os|-Oz ...])"; exit 2 ;;
  esac
done
[ ${#opts[@]} -gt 0 ] || opts=(-O3 -Os -Oz)

"$root/scripts/setup.sh" "$root/scripts/debian-packages-web.txt"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
"$root/scripts/build-web-deps.sh"
. "$root/scripts/web-test-env.sh"
web_test_tools
cd "$root"

out="$root/build/web-measure"
rm -rf "$out"
mkdir -p "$out"
servers=""
trap 'kill $servers 2>/dev/null || true' EXIT
builds=()
for opt in "${opts[@]}"; do
  cmake --preset web -B "build/web-build$opt" "-DPOWERSPIRE_WEB_OPT=$opt" "-DPOWERSPIRE_WEB_OUT=$root/build/web$opt" >/dev/null
  cmake --build "build/web-build$opt" | tail -n 1
  web_serve "$root/build/web$opt" "$out/server$opt.log"
  servers="$servers $web_server"
  builds+=("$opt=$web_url")
done
node tests/web/measure.mjs "$rounds" "${builds[@]}"
