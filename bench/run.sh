#!/usr/bin/env bash
# Every measurement: the Google Benchmark program, then the window's frame time.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
"$build/skyrend_bench" "${@:2}"
bash "$root/bench/render.sh" "$build"
