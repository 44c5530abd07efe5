#!/usr/bin/env bash
# Frame time of the first level in the window, drawn by Mesa's software renderer (llvmpipe) on SDL's
# display-less driver: 1280x720, vsync off, 600 frames, the autopilot flying (the camera follows it over the
# arena). The last line reads
#   render: median <ms> ms, p99 <ms> ms, <n> draw calls
# Usage: bench/render.sh [build dir, default build/release] [frames, default 600]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
frames=${2:-600}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe
"$build/skyrend" --mute --no-vsync --frame-stats --autoplay --seed 1 --frames "$frames" --data-dir "$data" \
  --content "$root/content" 2>/dev/null | grep '^render:' | tail -n 1
