#!/usr/bin/env bash
# Frame time of the first level in the window, drawn by Mesa's software renderer (llvmpipe) on SDL's
# display-less driver: 1280x720, vsync off, 600 frames, the autopilot flying (the camera follows it over the
# arena), at each render quality (--quality low, medium, high, auto).
#
# The software renderer draws on the machine's cores, so the figure follows whatever else runs. Two things
# keep it honest: llvmpipe draws with a fixed number of threads (LP_NUM_THREADS, 4 unless set), and the
# machine's load (the 1-minute figure of /proc/loadavg) is printed beside every result. Each quality is
# played `runs` times (3 unless given), the qualities taking turns within a round so that a busy spell
# weighs on all of them; each quality's line is its run of the middle median. The last line is the high
# quality's (the full look, the one budgeted):
#   render: median <ms> ms, p99 <ms> ms, <n> draw calls, quality high, ... (LP_NUM_THREADS=4, load <1-min>)
# Usage: bench/render.sh [build dir, default build/release] [frames, default 600] [runs, default 3]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
frames=${2:-600}
runs=${3:-3}
qualities=(low medium high auto)
data=$(mktemp -d)
lines=$(mktemp -d)
trap 'rm -rf "$data" "$lines"' EXIT
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
load() { cut -d' ' -f1 /proc/loadavg; }
echo "render.sh: llvmpipe with LP_NUM_THREADS=$LP_NUM_THREADS, 1280x720, $frames frames, $runs runs a quality," \
  "on $(nproc) cores; load $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min)"
for ((i = 1; i <= runs; i++)); do
  for q in "${qualities[@]}"; do
    rm -rf "$data" && mkdir -p "$data"
    line=$("$build/skyrend" --mute --no-vsync --frame-stats --autoplay --seed 1 --frames "$frames" \
      --quality "$q" --data-dir "$data" --content "$root/content" 2>/dev/null | grep '^render:' | tail -n 1)
    echo "$line (load $(load))" | tee -a "$lines/$q" | sed "s/^/$q run $i: /"
  done
done
# Each quality's middle run by its median (the third field); high last.
for q in low medium auto high; do
  best=$(sort -n -k3 "$lines/$q" | sed -n "$(((runs + 1) / 2))p")
  echo "${best% (load*} (LP_NUM_THREADS=$LP_NUM_THREADS, load ${best##*(load }"
done
