#!/usr/bin/env bash
# Makes the pictures of the game that the README and the AppStream metainfo show, with the game's
# own --screenshot, headless and seeded: docs/screenshots/level.png (level 4, the hero before its
# first drag) and docs/screenshots/lobby.png. Uses the release build (scripts/build.sh release).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="$root/build/release/src/app/powerspire"
[ -x "$game" ] || { echo "screenshots: no release build; run scripts/build.sh release first"; exit 2; }
out="$root/docs/screenshots"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export POWERSPIRE_ADS_FILL=0 POWERSPIRE_ADS_APP_OPEN_FILL=0
"$game" --headless --consent granted --seed 1 --level 3 --frames 240 --screenshot "$out/level.png" --data-dir "$work/level" >/dev/null 2>&1
"$game" --headless --consent granted --seed 1 --frames 90 --screenshot "$out/lobby.png" --data-dir "$work/lobby" >/dev/null 2>&1
echo "screenshots: $out/level.png $out/lobby.png"
