#!/usr/bin/env bash
# Builds velmora for the browser into build/web/: an HTML page, its .js and
# .wasm, and the game's data file. Runs on Debian 12 with its own Emscripten
# (3.1.6). That Emscripten's cache is read-only and cannot download its SDL
# ports, so SDL2, SDL2_ttf (with FreeType), SDL2_image (with libpng and
# zlib) and SDL2_mixer (WAV alone) are built here from Debian's source
# packages with Emscripten's toolchain file, into build/web-deps/prefix.
#
# Idempotent: packages already installed are left alone, a library already
# built is not built again, and the game is rebuilt incrementally.
#
# Sound: the page plays the desktop's sounds through SDL2_mixer and the
# browser's Web Audio; its copies are rendered by the native synthesiser
# with the room loops at half the rate (see cmake/Web.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

# --- Debian packages -------------------------------------------------------
# The desktop build's packages too: the background pictures and the embedded
# font are made at build time by the project's own tools, run natively.
scripts/install-deps.sh emscripten dpkg-dev

# Emscripten's JavaScript optimiser needs the acorn module, which Debian
# installs among its own Node modules; a Node from elsewhere does not look
# there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
[ -f "$toolchain" ] || { echo "web: no Emscripten toolchain file at $toolchain" >&2; exit 1; }

# --- the libraries, from Debian's sources ------------------------------------
deps=$root/build/web-deps
prefix=$deps/prefix
mkdir -p "$deps/src" "$prefix"

have_deb_src() {
  grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# Unpacks Debian's source of package $1 into build/web-deps/src/$1 (once).
fetch_source() {
  local pkg=$1
  if [ -d "$deps/src/$pkg" ]; then return; fi
  if ! have_deb_src; then
    echo "web: adding a deb-src entry for Debian 12's sources"
    "${as_root[@]}" tee /etc/apt/sources.list.d/velmora-deb-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    "${as_root[@]}" apt-get update -qq
  fi
  local work=$deps/src/.get-$pkg
  rm -rf "$work"
  mkdir -p "$work"
  (cd "$work" && apt-get source -qq --download-only "$pkg" >/dev/null &&
     dpkg-source --no-check -x ./*.dsc tree >/dev/null)
  mv "$work/tree" "$deps/src/$pkg"
  rm -rf "$work"
}

# Configures, builds and installs one CMake project into the prefix (once:
# a stamp file records the build).
build_dep() {
  local pkg=$1
  shift
  local stamp=$deps/$pkg.built
  if [ -f "$stamp" ]; then return; fi
  fetch_source "$pkg"
  echo "web: building $pkg with Emscripten"
  rm -rf "$deps/build/$pkg"
  cmake -S "$deps/src/$pkg" -B "$deps/build/$pkg" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -Wno-dev "$@" >"$deps/$pkg.log" 2>&1 ||
    { tail -30 "$deps/$pkg.log"; exit 1; }
  cmake --build "$deps/build/$pkg" >>"$deps/$pkg.log" 2>&1 || { tail -30 "$deps/$pkg.log"; exit 1; }
  cmake --install "$deps/build/$pkg" >>"$deps/$pkg.log" 2>&1 || { tail -30 "$deps/$pkg.log"; exit 1; }
  touch "$stamp"
}

# zlib's own configure script (Debian's source leaves out what its CMake
# file wants for Windows).
build_zlib() {
  local stamp=$deps/zlib.built
  if [ -f "$stamp" ]; then return; fi
  fetch_source zlib
  echo "web: building zlib with Emscripten"
  rm -rf "$deps/build/zlib"
  mkdir -p "$deps/build"
  cp -r "$deps/src/zlib" "$deps/build/zlib"
  (cd "$deps/build/zlib" && emconfigure ./configure --static --prefix="$prefix" &&
     emmake make -j"$(nproc)" libz.a && emmake make install) >"$deps/zlib.log" 2>&1 ||
    { tail -30 "$deps/zlib.log"; exit 1; }
  touch "$stamp"
}

build_zlib
build_dep libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build_dep freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
build_dep libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build_dep libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# The mixer with WAV alone: the game's sounds are WAV files, so every codec
# that needs a library (and the external music player, and MIDI) is off.
build_dep libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS= -DSDL2_DIR="$prefix/lib/cmake/SDL2"

# nlohmann/json is header-only: Debian's headers, on their own in the prefix
# (not all of /usr/include, whose C library headers are not Emscripten's).
mkdir -p "$prefix/include/json"
ln -sfn /usr/include/nlohmann "$prefix/include/json/nlohmann"

# --- the native tools and data ------------------------------------------------
# The embedded font is written by velmora-embed, the background pictures
# are drawn by velmora_artgen and the page's sounds rendered by
# velmora_synth, all native programs of the desktop build.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
cmake --preset default >/dev/null
cmake --build --preset default --target velmora-embed velmora_backgrounds velmora_synth

# --- the game ------------------------------------------------------------------
out=$root/build/web
cmake -S . -B build/web-build -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DVELMORA_WEB_PREFIX="$prefix" -DVELMORA_HOST_BUILD="$root/build/default" -DVELMORA_WEB_OUT="$out" >/dev/null
cmake --build build/web-build

echo
echo "web: the page is in build/web/ (index.html, index.js, index.wasm, index.data)."
echo "web: serve that folder over http and open it, for example:"
echo "       python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web"
echo "     then http://127.0.0.1:8000/ (a page opened as a file cannot load its data)."
