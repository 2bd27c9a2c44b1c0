#!/usr/bin/env bash
# Checks an installed Powerspire under PREFIX (such as /usr, or a folder given to cmake --install):
# the four programs keep the command-line conventions, no installed file names the checkout, and the
# game runs headless from an empty folder with an empty home (it plays, saves in the XDG places,
# takes a screenshot, and fetches the remote configuration through the HTTP module from
# PREFIX/lib/powerspire, served by the installed powerspire-services).
# Usage: scripts/check-installed.sh PREFIX
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
prefix="$(cd "${1:?usage: check-installed.sh PREFIX}" && pwd)"
bin="$prefix/bin"
fail() { echo "check-installed: $*"; exit 1; }

"$root/scripts/check-command-lines.sh" "$bin/powerspire" "$bin/powerspire-levels" \
  "$bin/powerspire-level-solver" "$bin/powerspire-services"

# The package's files only, when PREFIX is /usr; else the whole prefix.
if [ "$prefix" = /usr ] && dpkg-query -W powerspire >/dev/null 2>&1; then
  mapfile -t files < <(dpkg-query -L powerspire | while read -r f; do [ -f "$f" ] && echo "$f"; done)
else
  mapfile -t files < <(find "$prefix" -type f)
fi
[ "${#files[@]}" -gt 0 ] || fail "no files under $prefix"
if named="$(grep -lF "$root" "${files[@]}")"; then fail "these files name the checkout $root: $named"; fi

work="$(mktemp -d)"
services=""
cleanup() { [ -n "$services" ] && kill "$services" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
cd "$work"
# Nothing from the build: no assets folder, no module path, no data folder of the caller.
unset POWERSPIRE_ASSETS_DIR POWERSPIRE_DATA_DIR LD_LIBRARY_PATH XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_CACHE_HOME
export HOME="$work/home" POWERSPIRE_ADS_FILL=0 POWERSPIRE_ADS_APP_OPEN_FILL=0

echo '{"banner_interval": 12}' > remote.json
"$bin/powerspire-services" --config remote.json > services.out 2>&1 &
services=$!
for _ in $(seq 100); do grep -q 'listening on' services.out 2>/dev/null && break; sleep 0.1; done
address="$(grep -o 'http://127.0.0.1:[0-9]*' services.out | head -1)"
[ -n "$address" ] || fail "powerspire-services did not start"

POWERSPIRE_ANALYTICS_REMOTE_CONFIG_URL="$address/remote-config" \
  "$bin/powerspire" --headless --autoplay 2 --consent granted --seed 3 > play.out 2>&1 || fail "the game failed: $(tail -5 play.out)"
grep -q '^level 2: won' play.out || fail "the game did not play two levels: $(grep '^level' play.out)"
log="$HOME/.local/state/powerspire/powerspire.log"
[ -f "$HOME/.config/powerspire/settings.json" ] || fail "no settings in ~/.config/powerspire"
[ -f "$HOME/.local/share/powerspire/preferences.db" ] || fail "no save in ~/.local/share/powerspire"
[ -f "$log" ] || fail "no log in ~/.local/state/powerspire"
# The answer comes in while the levels play or within the exit's grace, and is kept as a cache.
grep -Eq '"banner_interval": ?"?12' "$HOME/.cache/powerspire/remote_config.json" 2>/dev/null ||
  fail "the remote configuration did not arrive: $(grep -i 'fetch\|module' "$log" | tail -3)"
"$bin/powerspire" --headless --frames 30 --screenshot shot.png > /dev/null 2>&1 || fail "no screenshot"
[ -s shot.png ] || fail "the screenshot is empty"
echo "check-installed: $prefix runs from an empty folder (played, saved, fetched, drew)"
