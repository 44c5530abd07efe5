#!/usr/bin/env bash
# The browser build's figures in headless Chromium (WebGL 2 in software) from a server on the loopback
# address: 600 autoplay frames at 1280x720 at the page's own pace. Prints
#   web: median <ms> ms, p99 <ms> ms          (the game's frame: input, simulation and drawing)
#   web: first frame <ms> ms                  (from the page's start)
#   web: wasm <MB> MB, content <MB> MB, page <MB> MB compressed
# and then each figure against its budget, as bench/run.sh reads them ("... ok" or "... OVER").
# Usage: bench/web.sh [build/web]  (builds it first when it is missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${1:-$root/build/web}
if [[ ! -f "$web/skyrend.wasm" ]]; then
  echo "web: building $web" >&2
  bash "$root/scripts/build.sh" web >&2
fi
frames=$(node "$root/bench/web-frames.mjs" "$web")
echo "$frames"
python3 - "$web" "$frames" <<'PY'
import gzip, os, re, sys
web, frames = sys.argv[1], sys.argv[2]
mb = lambda n: n / (1024 * 1024)
files = [f for f in os.listdir(web) if os.path.isfile(os.path.join(web, f))]
size = lambda f: os.path.getsize(os.path.join(web, f)) if f in files else 0
packed = sum(len(gzip.compress(open(os.path.join(web, f), 'rb').read(), 9)) for f in files)
print(f"web: wasm {mb(size('skyrend.wasm')):.1f} MB, content {mb(size('skyrend.data')):.1f} MB, "
      f"page {mb(packed):.1f} MB compressed")
median = float(re.search(r"median ([\d.]+) ms", frames).group(1))
first = float(re.search(r"first frame ([\d.]+) ms", frames).group(1))
def verdict(name, value, limit, unit):
    print(f"{name}: {value:g} {unit} (budget {limit:g} {unit}) {'ok' if value <= limit else 'OVER'}")
verdict("web frame median", median, 16.7, "ms")
verdict("web first frame", first, 3000, "ms")
verdict("web page compressed", round(mb(packed), 2), 16, "MB")
PY
