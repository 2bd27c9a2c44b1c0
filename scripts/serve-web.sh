#!/usr/bin/env bash
# Serves the browser build (build/web, made by scripts/build-web.sh): compressed files with their
# Content-Encoding, year-long caching of the files named by their contents, HTTP/1.1.
# Usage: scripts/serve-web.sh [PORT] [--host ADDR] [--https]
#   PORT         default 8080 (0: a free one)
#   --host ADDR  where to listen (default 127.0.0.1, this machine only; 0.0.0.0 for a phone on the
#                same network)
#   --https      TLS with a self-signed certificate made once in build/web-cert (a service worker,
#                and so offline play, needs a secure page anywhere but on localhost)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
exec python3 "$root/scripts/web_server.py" "$root/build/web" "$@"
