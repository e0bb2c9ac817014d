#!/usr/bin/env bash
# Builds the libraries the browser build of Glassful links, with Debian's emscripten, from
# Debian's own source packages, into one prefix kept in a cache folder outside the checkout.
#
#   scripts/web-deps.sh                 build what is missing, then say where the prefix is
#   scripts/web-deps.sh --print-prefix  the same, but print only the prefix path (for CMake)
#
# The prefix is named after a key made of the emscripten version, every source package's
# version and the recipe version below, so a change of any of them builds a fresh prefix.
# Each library is staged in a temporary folder and copied into the prefix only once it
# built; a stamp per library and one for the whole prefix are written last, so a killed
# build never leaves a prefix that looks complete.
set -euo pipefail
shopt -s inherit_errexit

# Raise this whenever a recipe changes in a way that changes what gets built.
recipe_version=1

script_dir="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=web-deps/common.sh
source "$script_dir/web-deps/common.sh"
# shellcheck source=web-deps/recipes.sh
source "$script_dir/web-deps/recipes.sh"

print_prefix_only=0
case "${1:-}" in
  --print-prefix) print_prefix_only=1 ;;
  "") ;;
  *) echo "usage: $0 [--print-prefix]" >&2; exit 2 ;;
esac

# The libraries in build order: name, source package, the desktop's -dev package whose
# version is matched, and the recipe function that builds it.
libraries=(
  "SDL2        libsdl2        libsdl2-dev         build_sdl2"
  "zlib        zlib           zlib1g-dev          build_zlib"
  "libpng      libpng1.6      libpng-dev          build_libpng"
  "freetype    freetype       libfreetype-dev     build_freetype"
  "SDL2_image  libsdl2-image  libsdl2-image-dev   build_sdl2_image"
  "SDL2_mixer  libsdl2-mixer  libsdl2-mixer-dev   build_sdl2_mixer"
  "SDL2_ttf    libsdl2-ttf    libsdl2-ttf-dev     build_sdl2_ttf"
  "box2d       box2d          libbox2d-dev        build_box2d"
  "sqlite      sqlite3        libsqlite3-dev      build_sqlite"
  "json        nlohmann-json3 nlohmann-json3-dev  build_json"
)

main() {
  ensure_host_packages emscripten dpkg-dev
  export NODE_PATH=/usr/share/nodejs
  # Debian's emscripten ships a frozen library cache; keeping it frozen makes any attempt
  # to use a port (which would download) fail loudly instead.
  export EM_FROZEN_CACHE=1

  local versions=() line name srcpkg devpkg recipe
  for line in "${libraries[@]}"; do
    read -r name srcpkg devpkg recipe <<<"$line"
    versions+=("$srcpkg=$(source_version_of "$devpkg")")
  done

  local em_version key prefix
  em_version="$(dpkg-query -W -f='${Version}' emscripten)"
  key="$(cache_key "$em_version" "${versions[@]}")"
  prefix="$(cache_root)/$key"

  if [ ! -f "$prefix/.complete" ]; then
    mkdir -p "$prefix/.stamps"
    # One build at a time per cache: a second caller waits, then finds the work done.
    exec 9>"$(cache_root)/.lock"
    flock 9
    local i=0
    for line in "${libraries[@]}"; do
      read -r name srcpkg devpkg recipe <<<"$line"
      build_library "$prefix" "$name" "$recipe" "${versions[$i]}"
      i=$((i + 1))
    done
    { echo "emscripten=$em_version"; echo "recipe=$recipe_version"
      printf '%s\n' "${versions[@]}"; } >"$prefix/versions.txt"
    touch "$prefix/.complete"
  fi

  if [ "$print_prefix_only" = 1 ]; then
    echo "$prefix"
  else
    echo "Web libraries ready in:" >&2
    echo "$prefix"
  fi
}

# Builds one library into the prefix unless its stamp says it is already there.
build_library() {
  local prefix="$1" name="$2" recipe="$3" pkg_version="$4"
  local srcpkg="${pkg_version%%=*}" version="${pkg_version#*=}"
  local stamp="$prefix/.stamps/$name"
  [ -f "$stamp" ] && return 0

  local src work started
  src="$(unpacked_source "$srcpkg" "$version")"
  work="$(mktemp -d "$(cache_root)/build.$name.XXXXXX")"
  started=$SECONDS
  log "building $name $(upstream_version "$version") …"
  # Run in the background and wait, so that set -e still stops the recipe at its first
  # failing command (it would not inside an if or an ||).
  (cd "$work" && "$recipe" "$src" "$work/build" "$work/stage" "$prefix") \
    >"$work/build.log" 2>&1 &
  if ! wait $!; then
    log "building $name failed; the last lines of $work/build.log:"
    tail -n 40 "$work/build.log" >&2
    exit 1
  fi
  # The stage mirrors the whole path of the prefix (DESTDIR); copy its contents in.
  cp -a "$work/stage$prefix/." "$prefix/"
  touch "$stamp"
  rm -rf "$work"
  log "built $name in $((SECONDS - started)) s"
}

main
