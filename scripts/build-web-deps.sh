#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_ttf, SDL2_mixer, FreeType, Box2D,
# SQLite, zlib) from Debian's source packages with emscripten, as static libraries in one prefix:
# build/web-deps/prefix. The prefix is kept and reused while the source package versions match, and
# a copy is kept outside the checkout, keyed by those versions ($POWERSPIRE_CACHE_DIR, else
# $XDG_CACHE_HOME/powerspire or ~/.cache/powerspire, under web-deps/), so a fresh clone on the same
# machine (CI's) takes the libraries from there instead of building them again.
# Usage: scripts/build-web-deps.sh   (needs the packages of scripts/debian-packages-web.txt;
# scripts/build-web.sh installs them and runs this)
set -euo pipefail
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$root/build/web-deps"
prefix="$work/prefix"
packages=(libsdl2 libsdl2-ttf libsdl2-mixer freetype box2d sqlite3 zlib)
sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"

# Source packages need a deb-src entry beside the binary one.
if ! grep -rqs "deb-src" /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null; then
  echo "Adding a deb-src entry for bookworm"
  $sudo_cmd tee /etc/apt/sources.list.d/powerspire-deb-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  $sudo_cmd apt-get update
fi

versions=""
for p in "${packages[@]}"; do
  v="$(apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/ {print $2; exit}')"
  [ -n "$v" ] || { echo "no source package $p (is the deb-src entry there and apt-get update run?)"; exit 1; }
  versions+="$p=$v;"
done
versions+="emcc=$(emcc --version | head -n1)"
cache_root="${POWERSPIRE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/powerspire}/web-deps"
cached="$cache_root/$(printf '%s' "$versions" | sha256sum | cut -c1-16)"
# Keeps the prefix for the next clone; other versions' copies go. A cache that cannot be written
# only costs time.
keep_in_cache() {
  [ -f "$cached/.versions" ] && [ "$(cat "$cached/.versions")" = "$versions" ] && return 0
  mkdir -p "$cache_root" 2>/dev/null || return 0
  local staging="$cache_root/.incoming-$$"
  rm -rf "$staging" "$cached"
  if cp -a "$prefix" "$staging" && mv -T "$staging" "$cached" 2>/dev/null; then
    find "$cache_root" -mindepth 1 -maxdepth 1 ! -name "$(basename "$cached")" -exec rm -rf {} +
    echo "web dependencies kept in $cached"
  fi
  rm -rf "$staging"
}
if [ -f "$prefix/.versions" ] && [ "$(cat "$prefix/.versions")" = "$versions" ]; then
  echo "web dependencies are up to date in $prefix"
  keep_in_cache
  exit 0
fi
if [ -f "$cached/.versions" ] && [ "$(cat "$cached/.versions")" = "$versions" ]; then
  rm -rf "$work"
  mkdir -p "$work"
  cp -a "$cached" "$prefix"
  echo "web dependencies taken from $cached"
  exit 0
fi

# A half-finished run with the same versions keeps the libraries it already built.
if [ ! -f "$work/.wanted" ] || [ "$(cat "$work/.wanted")" != "$versions" ]; then
  rm -rf "$work"
  mkdir -p "$work/src" "$prefix"
  (cd "$work/src" && for p in "${packages[@]}"; do apt-get source -qq "$p" >/dev/null; done)
  echo "$versions" > "$work/.wanted"
fi
dir_of() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -iname "$1" | head -n1; }

jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"  # the build of the game below follows the same variable
build() {  # build <name> <source dir> <cmake options...>
  local name="$1" src="$2"; shift 2
  [ -f "$prefix/.built-$name" ] && return 0
  echo "== $name"
  # The toolchain only searches below its find roots, so the prefix becomes one of them.
  emcmake cmake -G Ninja -S "$src" -B "$work/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 \
    || { tail -n 30 "$work/$name.log"; exit 1; }
  cmake --build "$work/build/$name" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -n 30 "$work/$name.log"; exit 1; }
  cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1
  touch "$prefix/.built-$name"
}

# zlib: the event batches go out gzip-compressed; FreeType uses it too (one copy in the page).
echo "== zlib"
mkdir -p "$prefix/lib" "$prefix/include"
zlib="$(dir_of 'zlib-*')"
for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
  emcc -O2 -c "$zlib/$f.c" -o "$work/zlib-$f.o"
done
emar rcs "$prefix/lib/libz.a" "$work"/zlib-*.o
cp "$zlib/zlib.h" "$zlib/zconf.h" "$prefix/include/"

build sdl2 "$(dir_of 'libsdl2-2*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(dir_of 'freetype-*')" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
# FreeType's package file names zlib by its path: made relative, so a copied prefix still links.
sed -i "s|$prefix/lib/libz.a|\${_IMPORT_PREFIX}/lib/libz.a|g" "$prefix/lib/cmake/freetype/freetype-config.cmake"
build sdl2_ttf "$(dir_of 'libsdl2-ttf-*')" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2_mixer "$(dir_of 'libsdl2-mixer-*')" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
build box2d "$(dir_of 'box2d-*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF

echo "== sqlite3"
sqlite="$(dir_of 'sqlite3-*')"
(cd "$sqlite" && ./configure >"$work/sqlite3.log" 2>&1 && make sqlite3.c >>"$work/sqlite3.log" 2>&1) \
  || { tail -n 30 "$work/sqlite3.log"; exit 1; }
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sqlite/sqlite3.c" -o "$work/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sqlite/sqlite3.h" "$prefix/include/"

echo "$versions" > "$prefix/.versions"
echo "web dependencies built into $prefix"
keep_in_cache
