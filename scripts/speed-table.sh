#!/usr/bin/env bash
# The game's speed in one table: the logic frame, the window's frames on both drawing paths at
# both sizes (CPU per frame, busy median and 99th percentile, frame rate, draw calls and
# uploads; the spread again with the scene standing still, which is what the drawing path and
# the machine add, and the spread of the CPU time those same frames took, which tells frames
# that waited from frames whose same work cost more) and the switch to the game screen, each
# beside its aim. Given a second build's bin folder it runs both in turn, round by round, and
# prints them side by side, so a change is measured against what it changes on the same
# machine at the same time.
#
#   bash scripts/speed-table.sh [ROUNDS] [BEFORE_BIN]     (default: 3 rounds; build/release/bin)
#
# Figures are medians over the rounds. The window runs need a display; without one the script
# starts its own Xvfb (installing it and Mesa's software GL when they are missing). The runs are
# pinned to the first four processors this shell may use, as the aims were set. Needs the
# release build (bash scripts/build.sh or cmake --build --preset release).
set -euo pipefail

rounds=${1:-3}
before=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
after="$root/build/release/bin"
[ -x "$after/glassful_bench" ] || { echo "speed-table: build the release preset first" >&2; exit 1; }

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
dpkg-query -W -f='${Status}' libgl1-mesa-dri 2>/dev/null | grep -q "install ok installed" || need+=(libgl1-mesa-dri)
if [ ${#need[@]} -gt 0 ] && [ -z "${DISPLAY:-}" ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update >/dev/null
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi

. "$root/scripts/own-display.sh"
start_own_display
cores=$(python3 -c 'import os; print(",".join(str(c) for c in sorted(os.sched_getaffinity(0))[:4]))')

filter="${SPEED_TABLE_FILTER:-BM_GameScreenFrame$|BM_MenuToGame|BM_WindowFrames|BM_WindowStillFrames|BM_SwitchToGame}"
run() {  # bin-folder label round
  taskset -c "$cores" "$1/glassful_bench" --benchmark_filter="$filter" --benchmark_format=json \
    >"$work/$2.$3.json" 2>/dev/null || true
}
labels=(after)
[ -n "$before" ] && labels=(before after)
for ((r = 1; r <= rounds; r++)); do
  [ -n "$before" ] && run "$before" before "$r"
  run "$after" after "$r"
done

python3 - "$work" "$rounds" "${labels[@]}" <<'EOF'
import json, statistics, sys
work, rounds, labels = sys.argv[1], int(sys.argv[2]), sys.argv[3:]

def load(label):
    runs = {}
    for r in range(1, rounds + 1):
        try:
            data = json.load(open(f"{work}/{label}.{r}.json"))
        except (OSError, ValueError):
            continue
        for b in data.get("benchmarks", []):
            if b.get("error_occurred"):
                continue
            runs.setdefault(b["name"].split("/iterations")[0].split("/real_time")[0], []).append(b)
    return runs

def median(runs, name, key, scale=1.0):
    values = [b[key] * scale for b in runs.get(name, []) if key in b]
    return statistics.median(values) if values else None

rows = []  # (figure, aim, fetch)
def row(figure, aim, name, key, scale=1.0, digits=1):
    rows.append((figure, aim, lambda runs: median(runs, name, key, scale), digits))

row("logic frame, 8 pieces (BM_GameScreenFrame), µs", "≤ 7", "BM_GameScreenFrame", "real_time", 1.0, 2)
row("  allocations per frame", "0", "BM_GameScreenFrame", "allocs", 1.0, 0)
row("menu to game without drawing (BM_MenuToGame), ms", "", "BM_MenuToGame", "real_time", 1.0, 2)
for path, g in (("CPU", 0), ("GPU", 1)):
    for w, h in ((540, 960), (1080, 1920)):
        n = f"BM_WindowFrames/{w}/{h}/{g}"
        aim_cpu = {(0, 1080): "≤ 12", (1, 540): "≤ 12", (1, 1080): "≤ 44"}.get((g, w), "")
        row(f"{path} path {w} × {h}: CPU per frame, ms", aim_cpu, n, "cpu")
        row(f"  busy median, ms", "", n, "median")
        row(f"  busy p99, ms", "", n, "p99")
        row(f"  p99 / median", "≤ 1.3", n, "p99x", 1.0, 2)
        row(f"  p99 / median, the scene standing still", "", f"BM_WindowStillFrames/{w}/{h}/{g}", "p99x", 1.0, 2)
        row(f"  the same for each frame's CPU time", "", f"BM_WindowStillFrames/{w}/{h}/{g}", "cpuP99x", 1.0, 2)
        row(f"  frames a second, paced", "as the CPU allows", n, "fps")
        row(f"  draw calls per frame", "", n, "draws")
        row(f"  uploads per frame", "", n, "uploads", 1.0, 2)
        row(f"  drawings cut by what hides them, per frame", "", n, "hidden", 1.0, 2)
        if g:
            row(f"  pixels filled per frame, millions", "", n, "filled", 1.0, 2)
for (w, h), (path, g) in [(size, p) for size in ((540, 960), (1080, 1920)) for p in (("CPU", 0), ("GPU", 1))]:
    n = f"BM_SwitchToGame/{w}/{h}/{g}"
    aim = "≤ 16.7" if w == 540 else ""
    row(f"{path} path {w} × {h}: frame bringing Main in, median of 5, ms", aim, n, "switchMedian")
    row(f"  the worst of 5, ms", aim, n, "switchWorst")
    row(f"  slowest loading-screen frame, ms", "", n, "loadingWorst")
    row(f"  game screen's median frame after, ms", "", n, "gameMedian")

data = {label: load(label) for label in labels}
def cell(v, digits):
    return "-" if v is None else f"{v:.{digits}f}"
header = ["figure", "aim"] + labels
lines = [[f, a] + [cell(fetch(data[l]), d) for l in labels] for f, a, fetch, d in rows]
widths = [max(len(x[i]) for x in [header] + lines) for i in range(len(header))]
fmt = lambda cols: "| " + " | ".join(c.ljust(widths[i]) for i, c in enumerate(cols)) + " |"
print(fmt(header))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for line in lines:
    print(fmt(line))
EOF
