#!/usr/bin/env bash
# How much faster than real time the game plays itself headless: the autopilot from a fresh data directory
# (a new, empty one each run: no saved game), 54,000 frames (15 minutes of game time at 1/60 s a frame),
# pinned to one core, through as many levels as that reaches. Prints where the autopilot got to and how many
# of the shipped levels it reached, then last
#   autoplay: <ratio>x real time
# Usage: bench/autoplay.sh [build dir, default build/release] [frames, default 54000]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
frames=${2:-54000}
if [[ ! -x "$build/skyrend" ]]; then
  echo "autoplay: building $build" >&2
  bash "$root/scripts/build.sh" release >&2
fi
data=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$data" "$out"' EXIT
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c 0); fi
start=$(date +%s.%N)
"${pin[@]}" "$build/skyrend" --headless --autoplay --frames "$frames" --seed 1 --data-dir "$data" \
  --content "$root/content" >"$out" 2>/dev/null
end=$(date +%s.%N)
grep '^autoplay:' "$out" | tail -n 1
shipped=$(ls "$root"/content/scenes/levels/Level*.scene.json 2>/dev/null | wc -l)
python3 - "$start" "$end" "$frames" "$shipped" "$(grep '^autoplay:' "$out" | tail -n 1)" <<'PY'
import re, sys
start, end, frames, shipped, summary = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
every = re.search(r"every level complete \((\d+) levels", summary)
levels = re.findall(r"Level0*(\d+)", summary)
if every:
    reached = f"every level ({every.group(1)} of {shipped}) complete"
elif levels:
    reached = f"reached level {levels[-1]} of {shipped}"
else:
    reached = "reached no level"
print(f"autoplay: played from a fresh data directory; {frames} frames {reached}")
wall = end - start
game = frames / 60.0
print(f"autoplay: {game:.0f} s of game time in {wall:.2f} s of wall time")
print(f"autoplay: {game / wall:.0f}x real time")
PY
