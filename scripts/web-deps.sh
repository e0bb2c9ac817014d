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
# build never leaves a prefix that looks complete, and the next run builds only what is
# missing.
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

# Each library: its name, its Debian source package, the desktop's -dev package whose
# version it matches, and the recipe function that builds it.
libraries=(
  "SDL2        libsdl2        libsdl2-dev         build_sdl2"
  "zlib        zlib           zlib1g-dev          build_zlib"
  "libpng      libpng1.6      libpng-dev          build_libpng"
  "freetype    freetype       libfreetype-dev     build_freetype"
  "box2d       box2d          libbox2d-dev        build_box2d"
  "sqlite      sqlite3        libsqlite3-dev      build_sqlite"
  "json        nlohmann-json3 nlohmann-json3-dev  build_json"
  "SDL2_image  libsdl2-image  libsdl2-image-dev   build_sdl2_image"
  "SDL2_mixer  libsdl2-mixer  libsdl2-mixer-dev   build_sdl2_mixer"
  "SDL2_ttf    libsdl2-ttf    libsdl2-ttf-dev     build_sdl2_ttf"
)
# SDL2's configure step alone takes minutes (every check is an emcc compile and link), so
# the libraries that do not need it build beside it; SDL2's own libraries follow both.
sdl2_lane=(SDL2)
beside_sdl2_lane=(zlib libpng freetype box2d sqlite json)
after_both_lane=(SDL2_image SDL2_mixer SDL2_ttf)

declare -A source_package version_of recipe_of source_dir

main() {
  ensure_host_packages emscripten dpkg-dev cmake make gcc tcl
  export NODE_PATH=/usr/share/nodejs
  # Debian's emscripten ships a frozen library cache; keeping it frozen makes any attempt
  # to use a port (which would download) fail loudly instead.
  export EM_FROZEN_CACHE=1

  local versions=() line name srcpkg devpkg recipe
  for line in "${libraries[@]}"; do
    read -r name srcpkg devpkg recipe <<<"$line"
    source_package[$name]="$srcpkg"
    version_of[$name]="$(source_version_of "$devpkg")"
    recipe_of[$name]="$recipe"
    versions+=("$srcpkg=${version_of[$name]}")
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
    remove_leftovers
    build_missing "$prefix"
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

build_missing() {
  local prefix="$1" name
  # Sources first, one after the other: apt must not run twice at once.
  for name in "${!recipe_of[@]}"; do
    [ -f "$prefix/.stamps/$name" ] && continue
    source_dir[$name]="$(unpacked_source "${source_package[$name]}" "${version_of[$name]}")"
  done
  build_lane "$prefix" "${sdl2_lane[@]}" &
  local sdl2_job=$!
  # A failure in this lane must not leave SDL2 building on in the background.
  trap 'kill "$sdl2_job" 2>/dev/null || true' EXIT
  build_lane "$prefix" "${beside_sdl2_lane[@]}"
  wait "$sdl2_job"
  trap - EXIT
  build_lane "$prefix" "${after_both_lane[@]}"
}

build_lane() {
  local prefix="$1" name; shift
  for name in "$@"; do build_library "$prefix" "$name"; done
}

# Builds one library into the prefix unless its stamp says it is already there.
build_library() {
  local prefix="$1" name="$2"
  local stamp="$prefix/.stamps/$name"
  [ -f "$stamp" ] && return 0

  local work started
  work="$(mktemp -d "$(cache_root)/build.$name.XXXXXX")"
  started=$SECONDS
  log "building $name $(upstream_version "${version_of[$name]}") …"
  # Run in the background and wait, so that set -e still stops the recipe at its first
  # failing command (it would not inside an if or an ||).
  (cd "$work" && "${recipe_of[$name]}" "${source_dir[$name]}" "$work/build" "$work/stage" \
    "$prefix") >"$work/build.log" 2>&1 &
  if ! wait $!; then
    log "building $name failed; the last lines of $work/build.log:"
    tail -n 40 "$work/build.log" >&2
    exit 1
  fi
  # The stage mirrors the whole path of the prefix (DESTDIR); copy its contents in, one
  # lane at a time, as both may create the same folders.
  flock "$(cache_root)/.copy-lock" cp -a "$work/stage$prefix/." "$prefix/"
  # The stamp names the source folder it was built from (it may be a newer Debian revision
  # than the desktop's, when the archive no longer has that one).
  basename "${source_dir[$name]}" >"$stamp"
  rm -rf "$work"
  log "built $name in $((SECONDS - started)) s"
}

main
