# How scripts/web-deps.sh builds each library with emscripten. Sourced, not run.
#
# Every recipe is called as: recipe <source> <build folder> <stage> <prefix>. It configures
# for <prefix> (the paths baked into CMake and pkg-config files) and installs into <stage>
# (as DESTDIR); the caller copies the stage into the prefix once the recipe succeeded.
# Everything is static and without threads: the page runs without shared memory.

jobs="${GLASSFUL_WEB_DEPS_JOBS:-6}"
web_cflags="-O2"

# Configures, builds and installs a CMake project with emscripten's toolchain. Libraries
# already in the prefix are found there and only there, never through emscripten's ports.
cmake_library() {
  local src="$1" build="$2" stage="$3" prefix="$4"; shift 4
  export PKG_CONFIG_PATH="$prefix/lib/pkgconfig" PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig"
  emcmake cmake -S "$src" -B "$build" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="$web_cflags" -DCMAKE_CXX_FLAGS="$web_cflags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF \
    "$@"
  emmake make -C "$build" -j "$jobs"
  DESTDIR="$stage" emmake make -C "$build" install
}

build_sdl2() {
  cmake_library "$@" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_PTHREADS=OFF
}

# zlib's CMake always adds a shared library too; its own configure script builds only the
# static one. It configures in the source folder, so it runs on a copy.
build_zlib() {
  local src="$1" build="$2" stage="$3" prefix="$4"
  cp -a "$src" "$build"
  cd "$build"
  CFLAGS="$web_cflags" emconfigure ./configure --static --prefix="$prefix"
  emmake make -j "$jobs" libz.a
  emmake make install DESTDIR="$stage"
}

build_libpng() {
  cmake_library "$@" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DPNG_BUILD_ZLIB=OFF
}

# Fonts only need the TrueType path; every optional codec but zlib is left out.
build_freetype() {
  cmake_library "$@" \
    -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

# Common settings of the SDL2_* libraries: static, against the SDL2 in the prefix, with
# their third-party libraries linked in rather than loaded at run time or vendored.
sdl2_satellite() {
  local prefix="$4"
  cmake_library "$@" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

# PNG through libpng, SVG through the loader's own nanosvg; no other formats.
build_sdl2_image() {
  sdl2_satellite "$@" \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SHARED=OFF -DSDL2IMAGE_SVG=ON \
    -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
}

# The game's sounds are WAV files; every other codec is off.
build_sdl2_mixer() {
  sdl2_satellite "$@" \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON
}

build_sdl2_ttf() {
  sdl2_satellite "$@" \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

build_box2d() {
  cmake_library "$@" \
    -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}

# Debian ships SQLite's full source tree: the single-file amalgamation is generated with the
# host's compiler and tclsh, then compiled with emscripten. Single-threaded, and no loading
# of extensions (there is no dlopen in the page).
build_sqlite() {
  local src="$1" build="$2" stage="$3" prefix="$4"
  mkdir -p "$build"
  cd "$build"
  "$src/configure" --disable-tcl >/dev/null
  make sqlite3.c sqlite3.h sqlite3ext.h
  local defines=(-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION)
  emcc $web_cflags "${defines[@]}" -c sqlite3.c -o sqlite3.o
  emar rcs libsqlite3.a sqlite3.o
  local version
  version="$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' sqlite3.h)"
  install -D -m 644 sqlite3.h "$stage$prefix/include/sqlite3.h"
  install -D -m 644 sqlite3ext.h "$stage$prefix/include/sqlite3ext.h"
  install -D -m 644 libsqlite3.a "$stage$prefix/lib/libsqlite3.a"
  mkdir -p "$stage$prefix/lib/pkgconfig"
  cat >"$stage$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine (single-threaded, no extension loading)
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

# Headers only, with the CMake package files that find_package(nlohmann_json) reads.
build_json() {
  cmake_library "$@" -DJSON_BuildTests=OFF -DJSON_Install=ON
}
