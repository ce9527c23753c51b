#!/usr/bin/env bash
# Builds and runs every benchmark; each prints its own figures.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
build=$("$here/build.sh")
cmake --build "$build" --target benchmarks >&2
for bench in "$build"/bin/bench_*; do
    [[ -x "$bench" ]] || continue
    echo "== $(basename "$bench")"
    "$here/../tests/support/run-isolated.sh" "$bench" "$@"
done
