#!/usr/bin/env bash
# Installs the release build into a scratch prefix and plays 60 headless frames from there, so
# the installed game finds its assets on its own (nothing from the build tree). With "deb" it
# also builds the Debian package and lists what it depends on.
set -euo pipefail
cd "$(dirname "$0")/.."
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install build/release --prefix "$prefix" >/dev/null
for f in bin/glassful share/glassful/scenes/Main.json share/glassful/sound \
         share/applications/org.glassful.Glassful.desktop \
         share/icons/hicolor/scalable/apps/org.glassful.Glassful.svg \
         share/metainfo/org.glassful.Glassful.metainfo.xml; do
  [ -e "$prefix/$f" ] || { echo "install-check: $f is missing from the installed tree" >&2; exit 1; }
done
# The menu entry and the metainfo as the desktop's own tools read them, where they are here.
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/org.glassful.Glassful.desktop"
fi
if command -v appstreamcli >/dev/null; then
  if ! said="$(appstreamcli validate --no-net "$prefix/share/metainfo/org.glassful.Glassful.metainfo.xml")"; then
    echo "$said" >&2
    exit 1
  fi
fi
SDL_AUDIODRIVER=dummy "$prefix/bin/glassful" --headless --frames 60 --data-dir "$prefix/data" --log-level warning
echo "install-check: the installed game ran 60 frames from $prefix"
if [ "${1:-}" = "deb" ]; then
  (cd build/release && cpack -G DEB >/dev/null)
  deb="$(ls build/release/glassful_*.deb)"
  echo "install-check: built $deb"
  dpkg-deb -f "$deb" Depends
fi
