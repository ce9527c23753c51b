#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
build=$("$here/build.sh")
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --no-tests=error
