#!/usr/bin/env bash
# How long the game screen takes to start: the time from launching glassful to the first
# saved screenshot (headless) and to the first frame shown in a window, the median of several
# runs. Several programs given are measured in turn within each round, so that a busy machine
# weighs on all of them alike.
#
#   bash scripts/start-time.sh [ROUNDS] [PROGRAM...]     (default: 7 rounds, build/release)
#
# The window runs need a display; without one the script starts its own Xvfb. The first frame
# is timed by a small preloaded library that notes the clock at the first SDL_RenderPresent.
# Each program runs once before timing, so its raster cache ($XDG_CACHE_HOME/glassful) is
# warm; pass --no-raster-cache inside a quoted PROGRAM ("build/release/bin/glassful
# --no-raster-cache") to time a start without it, as the first start after installing has
# (the rasters that come with the assets are still read; to time a start that rasterises
# every picture, point --assets at a copy of the assets without their rasters/ folder).
set -euo pipefail

rounds=${1:-7}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=("$root/build/release/bin/glassful")

. "$root/scripts/own-display.sh"

cat >"$work/first-present.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
typedef struct SDL_Renderer SDL_Renderer;
void SDL_RenderPresent(SDL_Renderer* renderer) {
  static void (*next)(SDL_Renderer*);
  static int shown;
  if (!next) next = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  next(renderer);
  if (shown++) return;
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  FILE* out = fopen(getenv("GLASSFUL_FIRST_PRESENT"), "w");
  if (out) {
    fprintf(out, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    fclose(out);
  }
}
EOF
cc -shared -fPIC -O2 -o "$work/first-present.so" "$work/first-present.c" -ldl

if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "start-time: no display and no Xvfb" >&2; exit 1; }
  start_own_display
fi

now() { date +%s%N; }
headless() {
  local start
  start=$(now)
  $1 --headless --scene Main --frames 1 --screenshot "$work/shot.png" --data-dir "$work/data" >/dev/null 2>&1
  echo $((($(now) - start) / 1000000))
}
window() {
  local start
  rm -f "$work/present"
  start=$(now)
  GLASSFUL_FIRST_PRESENT="$work/present" LD_PRELOAD="$work/first-present.so" \
    $1 --scene Main --frames 1 --data-dir "$work/data" >/dev/null 2>&1
  [ -s "$work/present" ] && echo $((($(cat "$work/present") - start) / 1000000)) || echo "-"
}
median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

declare -a shots frames
for i in "${!programs[@]}"; do
  ${programs[$i]} --headless --scene Main --frames 1 --data-dir "$work/data" >/dev/null 2>&1 || true
  ${programs[$i]} --scene Main --frames 1 --data-dir "$work/data" >/dev/null 2>&1 || true
done
for _ in $(seq "$rounds"); do
  for i in "${!programs[@]}"; do
    shots[$i]+="$(headless "${programs[$i]}") "
    frames[$i]+="$(window "${programs[$i]}") "
  done
done
for i in "${!programs[@]}"; do
  echo "${programs[$i]}"
  echo "  headless, first screenshot saved: $(echo "${shots[$i]}" | median) ms  [${shots[$i]}]"
  echo "  window, first frame shown:        $(echo "${frames[$i]}" | median) ms  [${frames[$i]}]"
done
