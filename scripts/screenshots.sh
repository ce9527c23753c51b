#!/usr/bin/env bash
# Builds and runs only the screenshot tests; the pictures land in
# <build>/screenshots: <Page>-<state>.png for every page, <Page>-<state>-ru.png
# for the same in Russian, road-NN-<step>.png for the road through the
# program's own window against the demo network.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
# Every program the "screenshots" label runs: the pages' pictures and the
# roads through the program's window.
programs="tst_screenshots tst_road tst_workplacesroad tst_cardpayment tst_accountroad"
build=$(ZEL_BUILD_TARGETS="$programs" "$here/build.sh")
# A program of the label not built here would run as an earlier build left
# it, or not at all: refuse rather than show stale pictures.
unbuilt=$(ctest --test-dir "$build" -L screenshots --show-only=json-v1 | PROGRAMS="$programs" python3 -c '
import json, os, sys
built = set(os.environ["PROGRAMS"].split())
for test in json.load(sys.stdin)["tests"]:
    program = os.path.basename(test["command"][-1])
    if program not in built:
        print(test["name"], "runs", program)
')
if [[ -n $unbuilt ]]; then
    echo "scripts/screenshots.sh does not build every program it runs:" >&2
    echo "$unbuilt" >&2
    exit 1
fi
# Each program has an X server of its own; those that share a resource lock
# still take turns.
ctest --test-dir "$build" --output-on-failure --parallel 2 -L screenshots
echo "Screenshots: $build/screenshots"
