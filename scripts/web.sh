#!/usr/bin/env bash
# Builds velmora for the browser into build/web/: an HTML page, its .js and
# .wasm, the game's data file, and what makes it an installable web app.
# Runs on Debian 12 with its own Emscripten (3.1.6). That Emscripten's
# cache is read-only and cannot download its SDL ports, so SDL2, SDL2_ttf
# (with FreeType), SDL2_image (PNG and JPEG through stb_image) and
# SDL2_mixer (WAV, and Ogg Vorbis through the stb_vorbis decoder it carries)
# are built here from Debian's source packages with Emscripten's toolchain
# file, into build/web-deps/prefix.
#
# Idempotent: packages already installed are left alone, a library already
# built with the same options is not built again, and the game is rebuilt
# incrementally.
#
# The page's data is smaller than the desktop's (see cmake/Web.cmake): its
# sounds are Ogg Vorbis (oggenc), its fonts cut to the characters the game
# shows (fontTools), its title backgrounds JPEG (Pillow), its icons drawn
# from web/icon.svg (rsvg-convert).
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
scripts/install-deps.sh emscripten dpkg-dev vorbis-tools python3-fonttools python3-pil librsvg2-bin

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

# Configures, builds and installs one CMake project into the prefix (once
# for a set of options: the stamp file holds the options it was built with).
# Source paths in the code (a failed assertion's file name) are written
# relative to the sources, so the page names no folder of this machine.
build_dep() {
  local pkg=$1
  shift
  local options=(-DCMAKE_C_FLAGS="-ffile-prefix-map=$deps/src/$pkg/=" "$@")
  local stamp=$deps/$pkg.built
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "${options[*]}" ]; then return; fi
  fetch_source "$pkg"
  echo "web: building $pkg with Emscripten"
  rm -rf "$deps/build/$pkg"
  cmake -S "$deps/src/$pkg" -B "$deps/build/$pkg" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -Wno-dev "${options[@]}" >"$deps/$pkg.log" 2>&1 ||
    { tail -30 "$deps/$pkg.log"; exit 1; }
  cmake --build "$deps/build/$pkg" >>"$deps/$pkg.log" 2>&1 || { tail -30 "$deps/$pkg.log"; exit 1; }
  cmake --install "$deps/build/$pkg" >>"$deps/$pkg.log" 2>&1 || { tail -30 "$deps/$pkg.log"; exit 1; }
  printf '%s' "${options[*]}" >"$stamp"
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
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
  -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
build_dep libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
# The mixer with WAV and Ogg Vorbis (the page's sounds), the latter through
# stb_vorbis, which the mixer's source carries: no further library. Every
# other codec, the external music player and MIDI are off.
build_dep libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2_DIR="$prefix/lib/cmake/SDL2"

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
echo "web: the page is in build/web/ (index.html with index.js, index.wasm, index.data,"
echo "     assets.js with assets.data, the manifest, icons and the service worker sw.js)."
echo "web: serve it compressed on 127.0.0.1 and open http://127.0.0.1:8000/:"
echo "       scripts/serve-web.sh"
