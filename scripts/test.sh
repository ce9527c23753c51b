#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
build=$("$here/build.sh")
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --no-tests=error

# The models that threads share once more under ThreadSanitizer: only their
# tests, built with the sanitizer in a build folder of their own.
tsan_build=$(ZEL_BUILD_DIR="${ZEL_TSAN_BUILD_DIR:-$build-tsan}" ZEL_BUILD_TARGETS=zel_threaded_model_tests \
    "$here/build.sh" -DZEL_SANITIZE=thread -DZEL_BUILD_BENCHMARKS=OFF)
ctest --test-dir "$tsan_build" --output-on-failure --parallel "$(nproc)" --no-tests=error -L threaded-models
