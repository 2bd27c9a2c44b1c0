#!/usr/bin/env bash
# Serves the browser build (build/web, made by scripts/build-web.sh) on this machine only.
# Usage: scripts/serve-web.sh [PORT]   (default 8080)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${1:-8080}"
[ -f "$root/build/web/index.html" ] || { echo "no build/web/index.html: run scripts/build-web.sh first"; exit 1; }
echo "Powerspire: http://127.0.0.1:$port/  (Ctrl+C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$root/build/web" "$port"
