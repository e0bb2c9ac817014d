# Helpers of scripts/web-deps.sh: host packages, package versions, the cache and the
# Debian sources. Sourced, not run.

log() { echo "$*" >&2; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

is_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

apt_updated=0
apt_update_once() {
  [ "$apt_updated" = 1 ] && return 0
  log "updating the package lists …"
  as_root apt-get update -qq >&2
  apt_updated=1
}

# Installs the given Debian packages that are missing.
ensure_host_packages() {
  local missing=() p
  for p in "$@"; do is_installed "$p" || missing+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "installing ${missing[*]} …"
  apt_update_once
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# The source version behind a -dev package: the installed one, so the browser build links
# what the desktop build links, else the one apt would install.
source_version_of() {
  local devpkg="$1" info
  if is_installed "$devpkg"; then
    dpkg-query -W -f='${source:Version}' "$devpkg"
    return
  fi
  info="$(apt-cache show --no-all-versions "$devpkg" 2>/dev/null || true)"
  if [ -z "$info" ]; then
    apt_update_once
    info="$(apt-cache show --no-all-versions "$devpkg")"
  fi
  # "Source: name (version)" when the source version differs from the binary's.
  local from_source
  from_source="$(sed -n 's/^Source: [^ ]* (\(.*\))$/\1/p' <<<"$info")"
  if [ -n "$from_source" ]; then echo "$from_source"; else sed -n 's/^Version: //p' <<<"$info"; fi
}

# "1:1.2.13.dfsg-1" -> "1.2.13": the version the library's authors gave it.
upstream_version() {
  local v="${1#*:}"
  v="${v%-*}"
  echo "${v%%[+~]dfsg*}" | sed 's/\.dfsg$//'
}

cache_root() {
  realpath -m "${GLASSFUL_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glassful/web-deps}"
}

# Build and download folders that a killed run left behind. Called with the cache locked,
# so no other run is using them.
remove_leftovers() {
  local root
  root="$(cache_root)"
  rm -rf "$root"/build.* "$root"/sources/.download.*
}

# A readable, short folder name that changes when any version or the recipe changes (and
# not when the script merely lists the libraries in another order).
cache_key() {
  local em_version="$1"; shift
  local digest
  digest="$(printf '%s\n' "emscripten=$em_version" "recipe=$recipe_version" "$@" |
    LC_ALL=C sort | sha256sum | cut -c1-16)"
  echo "emscripten-$(upstream_version "$em_version")-r$recipe_version-$digest"
}

# Makes sure apt knows Debian's source packages: copies the machine's Debian entries as
# deb-src entries, unless some deb-src entry exists already.
ensure_deb_src() {
  local d=/etc/apt/sources.list.d
  if grep -qsE '^[[:space:]]*deb-src[[:space:]]' /etc/apt/sources.list "$d"/*.list ||
     grep -qsE '^Types:.*deb-src' "$d"/*.sources; then
    return 0
  fi
  log "adding deb-src entries for Debian's source packages …"
  local stanzas lines
  # deb822 stanzas (blank-line separated) that name a Debian archive.
  stanzas="$(awk 'BEGIN { RS = ""; ORS = "\n\n" }
    /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*debian/ {
      sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' \
    "$d"/*.sources 2>/dev/null || true)"
  # One-line entries.
  lines="$(cat /etc/apt/sources.list "$d"/*.list 2>/dev/null |
    sed -n 's/^[[:space:]]*deb[[:space:]]\(.*debian.*\)$/deb-src \1/p' || true)"
  [ -n "$stanzas" ] && as_root tee "$d/glassful-deb-src.sources" <<<"$stanzas" >/dev/null
  [ -n "$lines" ] && as_root tee "$d/glassful-deb-src.list" <<<"$lines" >/dev/null
  if [ -z "$stanzas$lines" ]; then
    log "no Debian apt source found to copy as deb-src"
    return 1
  fi
  apt_updated=0
  apt_update_once
}

# The version of a source package to fetch: the wanted one while the archive still has it,
# else the newest Debian revision of the same upstream release (a security update replaces
# the older revision in the archive).
available_source_version() {
  local srcpkg="$1" wanted="$2" versions
  versions="$(apt-cache showsrc "$srcpkg" 2>/dev/null | sed -n 's/^Version: //p')"
  if [ -z "$versions" ]; then
    ensure_deb_src
    apt_update_once
    versions="$(apt-cache showsrc "$srcpkg" | sed -n 's/^Version: //p')"
  fi
  if grep -qxF "$wanted" <<<"$versions"; then
    echo "$wanted"
    return
  fi
  local release="${wanted%-*}" best="" v
  for v in $versions; do
    [ "${v%-*}" = "$release" ] || continue
    if [ -z "$best" ] || dpkg --compare-versions "$v" gt "$best"; then best="$v"; fi
  done
  if [ -z "$best" ]; then
    log "the archive has no source of $srcpkg $release (it has: $(echo $versions))"
    return 1
  fi
  log "$srcpkg $wanted is no longer in the archive; using $best, the same release"
  echo "$best"
}

# Prints the folder of a Debian source package, unpacked with its Debian patches applied;
# downloads and unpacks it first when the cache does not hold it yet.
unpacked_source() {
  local srcpkg="$1" wanted="$2"
  local sources dir
  sources="$(cache_root)/sources"
  dir="$sources/${srcpkg}_${wanted#*:}"
  if [ ! -d "$dir" ]; then
    ensure_deb_src
    local version
    version="$(available_source_version "$srcpkg" "$wanted")"
    dir="$sources/${srcpkg}_${version#*:}"
  fi
  if [ ! -d "$dir" ]; then
    mkdir -p "$sources"
    local tmp
    tmp="$(mktemp -d "$sources/.download.XXXXXX")"
    # The cache usually sits in a home folder apt's own download user cannot enter; as
    # root, download as root right away instead of after a warning.
    local apt_options=()
    [ "$(id -u)" -eq 0 ] && apt_options=(-o APT::Sandbox::User=root)
    log "downloading the source of $srcpkg $version …"
    (cd "$tmp" && apt-get source -qq --download-only "${apt_options[@]}" "$srcpkg=$version") >&2
    # The archive's signature was checked by apt; dpkg-source's own check would only
    # complain that no Debian keyring is installed.
    if ! dpkg-source -q -x "$tmp"/*.dsc "$tmp/tree" >"$tmp/unpack.log" 2>&1; then
      cat "$tmp/unpack.log" >&2
      return 1
    fi
    # Renamed into place only once complete.
    mv "$tmp/tree" "$dir"
    rm -rf "$tmp"
  fi
  echo "$dir"
}
