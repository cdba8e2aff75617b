#!/usr/bin/env bash
# Builds the C libraries the web build links (zlib, libpng, freetype, harfbuzz, fribidi, ogg, vorbis, SDL2
# and its image, font and mixer libraries, libarchive, GoogleTest) for WebAssembly from Debian's source packages,
# into one prefix: build-web/deps/prefix. The build is keyed by the emscripten version, the
# source versions and this script, so a rerun with nothing changed rebuilds nothing.
# Usage: libraries.sh BUILD_WEB_DIR
set -euo pipefail
out=$(realpath -m "$1")
deps="$out/deps"
prefix="$deps/prefix"
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer libpng1.6 zlib freetype harfbuzz fribidi libogg libvorbis libarchive)

source_version() { apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1; }

key() {
  {
    dpkg-query -W -f='${Version}\n' emscripten
    for s in "${sources[@]}"; do echo "$s $(source_version "$s")"; done
    dpkg-query -W -f='${Version}\n' googletest nlohmann-json3-dev libcli11-dev
    cat "$0"
  } | sha256sum | cut -c1-16
}

want=$(key)
if [ -f "$deps/key" ] && [ "$(cat "$deps/key")" = "$want" ] && [ -d "$prefix/lib" ]; then
  echo "web libraries: cached ($want)"
  exit 0
fi
echo "web libraries: building into $prefix"
rm -rf "$deps"
mkdir -p "$deps/src" "$prefix"
cd "$deps/src"
apt-get source -qq "${sources[@]}" >/dev/null
jobs=$(nproc)
# Why: CMake's try-run checks run the test programs with this; emscripten's default node
# flag is refused by node 20 and the checks then fail quietly.
emulator="/usr/bin/node;--no-experimental-fetch"
export NODE_PATH=/usr/share/nodejs
export CFLAGS="-O2" CXXFLAGS="-O2"
cmake_lib() {  # folder, then CMake options
  local dir=$1
  shift
  emcmake cmake -S "$dir" -B "$dir/build-wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW -DBUILD_SHARED_LIBS=OFF \
    -Wno-dev "$@" >"$dir/configure.log" 2>&1
  cmake --build "$dir/build-wasm" -j "$jobs" >"$dir/build.log"
  cmake --install "$dir/build-wasm" >/dev/null
}
src() { find . -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

# zlib: its CMake wants the win32/ folder Debian removes; the configure script works.
(cd "$(src zlib)" && CHOST= emconfigure ./configure --static --prefix="$prefix" >configure.log &&
  emmake make -j "$jobs" libz.a >build.log && emmake make install >/dev/null)
cmake_lib "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix"
# Why libpng in freetype: the colour emoji font keeps its glyphs as PNG pictures.
cmake_lib "$(src freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_REQUIRE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DPNG_ROOT="$prefix"
# Why harfbuzz (and fribidi below): the desktop shapes text with them (SDL_ttf and the game's own
# text runs), and lines must break at the same places.
cmake_lib "$(src harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_UTILS=OFF
# fribidi: its configure script (autoconf takes emscripten for a cross compiler only when told).
(cd "$(src fribidi)" && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$prefix" --enable-static \
  --disable-shared --disable-docs >configure.log && emmake make -j "$jobs" -C lib >build.log &&
  emmake make -C lib install >/dev/null && emmake make install-pkgconfigDATA >/dev/null)
cmake_lib "$(src libogg)"
cmake_lib "$(src libvorbis)"
cmake_lib "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib "$(src libsdl2-image)" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BACKEND_STB=OFF
cmake_lib "$(src libsdl2-ttf)" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
# Why VORBISFILE_SHARED apart: its default is ON whatever DEPS_SHARED says, and a page cannot open
# a library at run time (every Ogg sound then failed to load).
cmake_lib "$(src libsdl2-mixer)" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_WAVPACK=OFF
# libarchive: Ninja refuses its two rules for libarchive.a; its own static target with make.
arch=$(src libarchive)
emcmake cmake -S "$arch" -B "$arch/build-wasm" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DENABLE_TEST=OFF -DENABLE_TAR=OFF -DENABLE_CPIO=OFF \
  -DENABLE_CAT=OFF -DENABLE_UNZIP=OFF -DENABLE_OPENSSL=OFF -DENABLE_LIBXML2=OFF -DENABLE_EXPAT=OFF \
  -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DENABLE_LZ4=OFF -DENABLE_BZip2=OFF -DENABLE_LIBB2=OFF \
  -DENABLE_ACL=OFF -DENABLE_XATTR=OFF -DENABLE_ICONV=OFF -DENABLE_CNG=OFF -DENABLE_MBEDTLS=OFF \
  -DENABLE_NETTLE=OFF -DZLIB_ROOT="$prefix" >"$arch/configure.log"
cmake --build "$arch/build-wasm" -j "$jobs" --target archive_static >"$arch/build.log"
install -d "$prefix/include" "$prefix/lib"
install -m 644 "$arch/libarchive/archive.h" "$arch/libarchive/archive_entry.h" "$prefix/include/"
install -m 644 "$arch/build-wasm/libarchive/libarchive.a" "$prefix/lib/"
# GoogleTest for the unit tests that run under node, from Debian's source copy.
cp -r /usr/src/googletest "$deps/src/googletest"
cmake_lib "$deps/src/googletest" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON
# The header-only libraries the game uses, with their CMake packages, from the machine's copies.
cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
install -d "$prefix/share/cmake"
cp -r /usr/share/cmake/nlohmann_json /usr/share/cmake/CLI11 "$prefix/share/cmake/"
echo "$want" >"$deps/key"
echo "web libraries: done"
