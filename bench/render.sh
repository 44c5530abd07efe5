#!/usr/bin/env bash
# Frame time of the first level in the window, drawn by Mesa's software renderer (llvmpipe) on SDL's
# display-less driver: 1280x720, vsync off, 600 frames, the autopilot flying (the camera follows it over the
# arena). The level is played `runs` times (3 unless given) and each run's line printed; the software
# renderer shares the machine's cores with whatever else runs, so the last line is the run of the middle
# median, which one busy moment cannot move:
#   render: median <ms> ms, p99 <ms> ms, <n> draw calls
# Usage: bench/render.sh [build dir, default build/release] [frames, default 600] [runs, default 3]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
frames=${2:-600}
runs=${3:-3}
data=$(mktemp -d)
lines=$(mktemp)
trap 'rm -rf "$data" "$lines"' EXIT
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
for ((i = 1; i <= runs; i++)); do
  rm -rf "$data" && mkdir -p "$data"
  "$build/skyrend" --mute --no-vsync --frame-stats --autoplay --seed 1 --frames "$frames" --data-dir "$data" \
    --content "$root/content" 2>/dev/null | grep '^render:' | tail -n 1 | tee -a "$lines" | sed "s/^/run $i: /"
done
# The middle run by its median (the third field).
sort -n -k3 "$lines" | sed -n "$(((runs + 1) / 2))p"
