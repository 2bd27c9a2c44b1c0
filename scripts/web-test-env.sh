# Shared by the browser test and the measurement (sourced): node with puppeteer-core, and a copy of
# the page served by scripts/web_server.py on a free local port.

# Installs node and npm when missing and puppeteer-core into tests/web (once).
web_test_tools() {
  if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
    local sudo_cmd=""
    [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y nodejs npm
  fi
  [ -d "$root/tests/web/node_modules/puppeteer-core" ] || (cd "$root/tests/web" && npm ci --no-audit --no-fund)
}

# web_serve SITE_DIR LOG [SERVER OPTIONS...]: serves SITE_DIR in the background; sets web_url to its
# address and web_server to its process id (the caller stops it).
web_serve() {
  local site=$1 log=$2
  shift 2
  python3 "$root/scripts/web_server.py" "$site" 0 "$@" >"$log" 2>&1 &
  web_server=$!
  web_url=""
  for _ in $(seq 100); do
    web_url="$(sed -n 's|^Powerspire: \(http://[^ ]*\).*|\1|p' "$log")"
    [ -n "$web_url" ] && return 0
    kill -0 "$web_server" 2>/dev/null || { cat "$log"; return 1; }
    sleep 0.1
  done
  echo "the web server did not start"
  cat "$log"
  return 1
}
