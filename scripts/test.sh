#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: Release first, then under ASan+UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
jobs=$(nproc)
for flavour in release sanitize; do
  echo "== $flavour build"
  "$root/scripts/build.sh" "$flavour"
  echo "== $flavour tests"
  (cd "$root/build/$flavour" && ctest --output-on-failure -j "$jobs")
done
