#!/usr/bin/env bash
# Builds and runs only the screenshots test; the pictures land in
# <build>/screenshots/<Page>-<state>.png.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
build=$(ZEL_BUILD_TARGETS=tst_screenshots "$here/build.sh")
ctest --test-dir "$build" --output-on-failure -L screenshots
echo "Screenshots: $build/screenshots"
