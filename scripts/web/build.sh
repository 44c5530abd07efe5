#!/usr/bin/env bash
# Builds the browser page into build/web: index.html, skyrend.js, skyrend.wasm and the packed content
# (skyrend.data). Serve the folder with any static web server. The libraries come from scripts/web/deps.sh,
# built once and kept in build/web-deps.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
command -v emcmake >/dev/null || { echo "build.sh web: emscripten is missing: run scripts/setup.sh" >&2; exit 1; }
# emscripten's optimizer needs Debian's acorn module, which a node installed elsewhere does not look for.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
bash "$root/scripts/web/deps.sh"
flags=(-DCMAKE_BUILD_TYPE=Release)
if command -v ccache >/dev/null 2>&1; then
  flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=true
fi
emcmake cmake -S "$root" -B "$root/build/web-cmake" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$root/build/web-cmake" -j "${SKYREND_JOBS:-$(nproc)}"
out=$root/build/web
echo "web: built $out ($(du -sh "$out" | cut -f1)): serve it, e.g. python3 -m http.server -d build/web 8000"
