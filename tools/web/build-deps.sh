#!/usr/bin/env bash
# Builds the game's libraries for the browser from Debian's source packages with emscripten, into
# build-web/prefix. Each library is built once and kept (a stamp file per library); delete
# build-web/prefix to start over. Emscripten's own ports would download from the internet, so every
# library comes from Debian's sources here.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$root/build-web"
src="$work/src"
prefix="$work/prefix"
mkdir -p "$src" "$prefix/lib" "$prefix/include" "$work/stamps"
jobs="${JOBS:-$(nproc)}"

# An apt configuration of our own for source packages: the system's sources stay as they are.
apt_dir="$work/apt"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache")
fetch_sources() {
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
    echo "deb-src http://deb.debian.org/debian $codename main" > "$apt_dir/sources.list"
    [ -n "$(ls "$apt_dir/lists" 2>/dev/null | grep -v partial)" ] || apt-get "${apt_opts[@]}" update -qq
    for p in "$@"; do
        ls "$src"/"${p}"_*.orig.tar.* >/dev/null 2>&1 && continue
        (cd "$src" && apt-get "${apt_opts[@]}" source --download-only "$p" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
        ls "$src"/"${p}"_*.orig.tar.* >/dev/null 2>&1 || { echo "web: cannot fetch the source of $p" >&2; exit 1; }
    done
}

# Unpacks the upstream tarball of source package $1 into build-web/src/$1 and prints that folder.
unpack() {
    local dir="$src/$1"
    if [ ! -d "$dir" ]; then
        mkdir -p "$dir"
        tar -xf "$(ls "$src"/"${1}"_*.orig.tar.* | head -1)" -C "$dir" --strip-components=1
    fi
    echo "$dir"
}

# Node as this machine has it: Debian's modules, no experimental fetch. emcmake's own emulator line
# passes --experimental-wasm-threads, which this Node refuses, and every try_run then fails quietly.
export NODE_PATH=/usr/share/nodejs
node_emulator="$(command -v node);--no-experimental-fetch"

flags="-O2"
cmake_lib() {  # name srcdir [cmake args...]
    local name="$1" dir="$2"; shift 2
    local b="$work/obj/$name"
    rm -rf "$b"
    emcmake cmake -S "$dir" -B "$b" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_CROSSCOMPILING_EMULATOR="$node_emulator" "$@" > "$work/obj/$name.configure.log" 2>&1 \
        || { tail -30 "$work/obj/$name.configure.log"; exit 1; }
    cmake --build "$b" -j"$jobs" > "$work/obj/$name.build.log" 2>&1 || { tail -30 "$work/obj/$name.build.log"; exit 1; }
    cmake --install "$b" > /dev/null
}

step() {  # name function: runs function once
    local name="$1"; shift
    [ -f "$work/stamps/$name" ] && return 0
    local t0=$SECONDS
    mkdir -p "$work/obj"
    "$@"
    touch "$work/stamps/$name"
    echo "web: built $name in $((SECONDS - t0)) s"
}

build_zlib() {
    # Debian's zlib tarball lacks a file its CMake build wants: compile the library's sources directly.
    local d; d="$(unpack zlib)"
    local o="$work/obj/zlib"; rm -rf "$o"; mkdir -p "$o"
    for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
        emcc $flags -DZ_HAVE_UNISTD_H -c "$d/$f.c" -o "$o/$f.o"
    done
    emar rcs "$prefix/lib/libz.a" "$o"/*.o
    cp "$d/zlib.h" "$d/zconf.h" "$prefix/include/"
}
build_png() {
    cmake_lib png "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" -DPNG_ARM_NEON=off -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}
build_jpeg() {
    cmake_lib jpeg "$(unpack libjpeg-turbo)" -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
}
build_freetype() {
    cmake_lib freetype "$(unpack freetype)" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_harfbuzz() {
    cmake_lib harfbuzz "$(unpack harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
        -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF \
        -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2"
}
build_ogg() { cmake_lib ogg "$(unpack libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF; }
build_vorbis() { cmake_lib vorbis "$(unpack libvorbis)" -DOGG_ROOT="$prefix"; }
build_sdl2() {
    cmake_lib sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
build_sdl2_image() {
    cmake_lib sdl2_image "$(unpack libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_BACKEND_STB=OFF \
        -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
        -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
        -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_sdl2_ttf() {
    cmake_lib sdl2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=ON \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" \
        -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -Dharfbuzz_DIR="$prefix/lib/cmake/harfbuzz" \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
build_sdl2_mixer() {
    cmake_lib sdl2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
        -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DOgg_ROOT="$prefix" -DVorbis_ROOT="$prefix"
}

fetch_sources zlib libpng1.6 libjpeg-turbo freetype harfbuzz libogg libvorbis libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer
step zlib build_zlib
step png build_png
step jpeg build_jpeg
step freetype build_freetype
step harfbuzz build_harfbuzz
step ogg build_ogg
step vorbis build_vorbis
step sdl2 build_sdl2
step sdl2_image build_sdl2_image
step sdl2_ttf build_sdl2_ttf
step sdl2_mixer build_sdl2_mixer
echo "web: libraries ready in build-web/prefix"
