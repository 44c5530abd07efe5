#!/usr/bin/env bash
# Configures and builds one flavour: release (default) or sanitize, into build/<flavour>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
case "$flavour" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  sanitize) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYREND_SANITIZE=ON) ;;
  *) echo "build.sh: unknown flavour '$flavour' (release or sanitize)" >&2; exit 2 ;;
esac
cmake -S "$root" -B "$root/build/$flavour" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$root/build/$flavour" -j "$(nproc)"
