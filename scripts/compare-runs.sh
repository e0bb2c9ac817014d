#!/usr/bin/env bash
# Runs the README's scripted runs with two builds of the game and compares what they leave
# behind byte for byte: every scene dump and every screenshot. Exit status 0 when all are
# the same, 1 when something differs (each difference is named), 2 on bad arguments.
#
#   scripts/compare-runs.sh BEFORE_BIN BEFORE_ASSETS AFTER_BIN AFTER_ASSETS [WORK_DIR]
#
# e.g. scripts/compare-runs.sh /work/baseline/bin/glassful /work/baseline/assets \
#          build/release/bin/glassful build/release/assets
# Each build reads its own assets (--assets) and scripts, keeps its data and caches in
# WORK_DIR (default: a fresh temporary folder), and rasterises without the disk cache.
set -uo pipefail

if [ $# -lt 4 ]; then
  sed -n '2,11p' "$0" >&2
  exit 2
fi

abs() { (cd "$(dirname "$1")" && echo "$PWD/$(basename "$1")"); }
before_bin=$(abs "$1") before_assets=$(abs "$2") after_bin=$(abs "$3") after_assets=$(abs "$4")
work=${5:-$(mktemp -d)}
mkdir -p "$work"
work=$(abs "$work")

# name | flags (the script's path starts with S/, the assets' scripts folder)
runs() {
  cat <<'RUNS'
first-run|--reset --script S/first-run.txt --data-dir data --screenshot-every 30 shots
priced-drink|--reset --seed 3 --script S/priced-drink.txt --data-dir data
priced-drink-again|--script S/priced-drink-again.txt --data-dir ../priced-drink/data
locked-fruit|--reset --seed 3 --drink 1 --script S/locked-fruit.txt --data-dir data
fruit-keys|--reset --drink 1 --script S/fruit-keys.txt --data-dir data --screenshot-every 30 shots
camera|--reset --camera test --script S/camera.txt --data-dir data
back-key|--reset --script S/back-key.txt --data-dir data
glass-pour|--scene Main --drink 1 --script S/glass-pour.txt --screenshot-every 60 shots
kit-demo|--scene kit-demo --script S/kit-demo.txt --screenshot-every 30 shots
kit-demo-ru|--scene kit-demo --lang ru --frames 30
RUNS
}

# Plays every run with one build into $work/<side>/<run>/.
play() {
  local side=$1 bin=$2 assets=$3
  rm -rf "${work:?}/$side"
  while IFS='|' read -r name flags; do
    local dir="$work/$side/$name"
    mkdir -p "$dir/shots"
    # shellcheck disable=SC2086  # the flags are words
    (cd "$dir" && env HOME="$work/$side/home" XDG_DATA_HOME="$work/$side/home/data" \
        XDG_CACHE_HOME="$work/$side/home/cache" GLASSFUL_RASTER_CACHE=off \
        "$bin" --headless --assets "$assets" ${flags//S\//$assets/scripts/} \
        --dump-scene scene.json --screenshot last.png >run.log 2>&1
     echo "exit $?" >>run.log)
  done < <(runs)
}

play before "$before_bin" "$before_assets"
play after "$after_bin" "$after_assets"

status=0
compared=0
while IFS= read -r -d '' file; do
  rel=${file#"$work/before/"}
  compared=$((compared + 1))
  if [ ! -e "$work/after/$rel" ]; then
    echo "only before: $rel"
    status=1
  elif ! cmp -s "$file" "$work/after/$rel"; then
    echo "differs: $rel"
    status=1
  fi
done < <(find "$work/before" -path "$work/before/home" -prune -o -type f \( -name '*.png' -o -name '*.json' \) -print0 | sort -z)
while IFS= read -r -d '' file; do
  rel=${file#"$work/after/"}
  [ -e "$work/before/$rel" ] || { echo "only after: $rel"; status=1; }
done < <(find "$work/after" -path "$work/after/home" -prune -o -type f \( -name '*.png' -o -name '*.json' \) -print0)
for side in before after; do
  grep -H "^exit" "$work/$side"/*/run.log | grep -v "exit 0$" | sed "s|$work/||"
done
echo "$compared files compared in $work: $([ $status = 0 ] && echo "all the same" || echo "differences above")"
exit $status
