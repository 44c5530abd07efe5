#!/usr/bin/env bash
# Configures and builds one flavour: release (default) or sanitize, into build/<flavour>; or web, the browser
# page, into build/web (see scripts/web/build.sh).
# SKYREND_JOBS caps the parallel jobs (default: every core); ccache is used when it is installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
if [ "$flavour" = web ]; then exec bash "$root/scripts/web/build.sh"; fi
case "$flavour" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  sanitize) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYREND_SANITIZE=ON) ;;
  *) echo "build.sh: unknown flavour '$flavour' (release, sanitize or web)" >&2; exit 2 ;;
esac
if command -v ccache >/dev/null 2>&1; then
  flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  # Worktrees of the same checkout share cached objects.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$root")} CCACHE_NOHASHDIR=true
fi
cmake -S "$root" -B "$root/build/$flavour" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$root/build/$flavour" -j "${SKYREND_JOBS:-$(nproc)}"
