#!/usr/bin/env bash
# Builds the browser build into build/web (index.html, index.js, index.wasm, index.data): installs
# what is missing, builds the libraries once (scripts/build-web-deps.sh), then the game.
# Serve it with scripts/serve-web.sh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" "$root/scripts/debian-packages-web.txt"
# emcc's last step loads Debian's node modules, also under a node that is not Debian's.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
"$root/scripts/build-web-deps.sh"
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web
echo "browser build in $root/build/web; serve it with scripts/serve-web.sh"
