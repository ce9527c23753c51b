#!/usr/bin/env bash
# Builds and runs only the screenshot tests; the pictures land in
# <build>/screenshots: <Page>-<state>.png for every page, <Page>-<state>-ru.png
# for the same in Russian, road-NN-<step>.png for the road through the
# program's own window against the demo network.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
build=$(ZEL_BUILD_TARGETS="tst_screenshots tst_road" "$here/build.sh")
ctest --test-dir "$build" --output-on-failure -L screenshots
echo "Screenshots: $build/screenshots"
