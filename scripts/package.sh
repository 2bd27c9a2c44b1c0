#!/usr/bin/env bash
# Packs the release build (made by scripts/build.sh release; nothing is built twice) as a .deb,
# validates its desktop entry and metainfo, installs it with apt, runs the installed game from an
# empty folder (scripts/check-installed.sh /usr) and removes the package again (unless it was
# installed before). Prints the .deb's path and size.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
[ -x "$build/src/app/powerspire" ] || { echo "package: no release build; run scripts/build.sh release first"; exit 2; }
command -v help2man >/dev/null || { echo "package: help2man is missing (scripts/setup.sh installs it)"; exit 2; }
cd "$root"
cmake --build --preset release --target powerspire powerspire-levels powerspire-level-solver powerspire-services \
  powerspire_http man_pages package_changelog >/dev/null
rm -f "$build"/powerspire_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/powerspire_*.deb)"
echo "package: $deb ($(du -h "$deb" | cut -f1))"
"$root/scripts/validate-desktop-files.sh" "$root/packaging/com.powerspire.game.desktop" \
  "$build/packaging/com.powerspire.game.metainfo.xml"

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
installed_before=false
dpkg-query -W -f='${Status}' powerspire 2>/dev/null | grep -q "install ok installed" && installed_before=true
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y "$deb" >/dev/null
$installed_before || trap 'DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get purge -y powerspire >/dev/null' EXIT
"$root/scripts/check-installed.sh" /usr
