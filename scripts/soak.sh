#!/usr/bin/env bash
# A long run of the game screen under AddressSanitizer and UBSan: random tilts, shakes,
# pieces, taps and focus changes from a generated script, for a set time. At the end it says
# what the sanitizers found (leaks included: the run ends normally) and the memory the game
# held (RSS) shortly after the start and just before the end. Not part of CI.
#
#   scripts/soak.sh [MINUTES] [SEED]      default: 30 minutes, seed 1
#
# SOAK_DRAW_EVERY=K draws every K-th frame (default 10: the drawing code is played too, while the
# game still sees far more game time than drawing each frame under the sanitizers allows).
# SOAK_NO_BUILD=1 uses the debug build as it is. The exit code is 1 when the game failed or the
# sanitizers found something.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes="${1:-30}"
seed="${2:-1}"
draw_every="${SOAK_DRAW_EVERY:-10}"

if [ -z "${SOAK_NO_BUILD:-}" ]; then
  cmake --preset debug > /dev/null
  cmake --build --preset debug --target glassful
fi
game=build/debug/bin/glassful
work=build/debug/soak
mkdir -p "$work"
rm -f "$work"/*.log

# Headless frames run as fast as they can, so the length is set in frames: time a short and a
# longer try (the difference leaves out the start-up) and ask for the soak's worth.
timed_run() {
  local start
  start=$(date +%s.%N)
  "$game" --headless --scene Main --frames "$1" --draw-every "$draw_every" --reset --data-dir "$work/data" \
    --log-level error > /dev/null 2>&1
  echo "$(date +%s.%N) - $start" | bc -l
}
short=$(timed_run 100)
long=$(timed_run 1100)
rate=$(echo "1000 / ($long - $short)" | bc -l)
# The rate is only a guess on a busy machine: ask for three times as many frames and end the run
# by the clock (an interrupt makes the game quit as the player would).
frames=$(echo "$rate * $minutes * 60 * 3 / 1" | bc)
game_seconds=$((frames / 60 + 1))
echo "soak: $minutes min at about $(printf %.0f "$rate") frames/s: $frames frames, $game_seconds s of game time"

# The script: something happens every 0.2 to 2 game seconds, spread out further when that would
# make the script larger than the game reads (about 400,000 events fit).
awk -v seed="$seed" -v end="$game_seconds" 'BEGIN {
  srand(seed); t = 0.5
  spread = end / 400000; if (spread < 1) spread = 1
  while (t < end) {
    r = rand()
    if (r < 0.35) {
      a = (rand() * 2 - 1) * 3.14159; printf "at %.3f tilt %.3f %.3f\n", t, sin(a), -cos(a)
    } else if (r < 0.55) { printf "at %.3f spawn %d\n", t, int(rand() * 8) }
    else if (r < 0.7) { printf "at %.3f shake\n", t }
    else if (r < 0.8) { printf "at %.3f tap-at %.0f %.0f\n", t, rand() * 1080, rand() * 1650 }
    else if (r < 0.9) { printf "at %.3f focus off\nat %.3f focus on\n", t, t + rand() * 2 }
    else { printf "at %.3f tilt 0 -1\n", t }
    t += (0.2 + rand() * 1.8) * spread
  }
}' > "$work/soak-script.txt"
echo "soak: $(wc -l < "$work/soak-script.txt") script lines in $work/soak-script.txt"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=0}"
"$game" --headless --scene Main --seed "$seed" --reset --data-dir "$work/data" --log-level warning \
  --draw-every "$draw_every" --script "$work/soak-script.txt" --frames "$frames" > "$work/game.log" 2>&1 &
pid=$!
deadline=$(( $(date +%s) + minutes * 60 ))

rss() { awk '/VmRSS/ { print $2 }' "/proc/$1/status" 2> /dev/null || true; }
sleep 30
first=$(rss "$pid")
echo "soak: RSS after 30 s: ${first:-?} kB"
last=$first
while kill -0 "$pid" 2> /dev/null; do
  if [ "$(date +%s)" -ge "$deadline" ]; then kill -INT "$pid" 2> /dev/null || true; fi
  now=$(rss "$pid")
  if [ -n "$now" ]; then
    last=$now
    echo "$(date +%T) $now" >> "$work/rss.log"
  fi
  sleep 10
done
set +e
wait "$pid"
rc=$?
set -e

echo "soak: the game ended with exit code $rc"
echo "soak: RSS after 30 s: ${first:-?} kB, at the end: ${last:-?} kB (every 10 s in $work/rss.log)"
findings=$(grep -cE 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$work/game.log" || true)
echo "soak: sanitizer findings: $findings (log: $work/game.log)"
grep -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY' "$work/game.log" | head -20 || true
echo "soak: log lines by level: $(grep -oE '^\[(warning|error)\]' "$work/game.log" | sort | uniq -c | tr '\n' ' ')"
if [ "$rc" -ne 0 ]; then
  echo "soak: FAILED: the game did not end normally; first lines of its log:"
  head -5 "$work/game.log"
  exit 1
fi
[ "$findings" -eq 0 ] || exit 1
