#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: Release first, then under ASan+UBSan, then the browser build in
# headless Chromium.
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
echo "== web build"
"$root/scripts/build.sh" web
echo "== web tests"
node "$root/tests/web/browser-test.mjs" "$root/build/web" "$root/build/release/skyrend" "$root/build/web-test-shots"
