#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. At the end, also when
# something failed, it prints how long each phase took.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
export ZEL_PHASE_LOG
ZEL_PHASE_LOG=$(mktemp)
started=$SECONDS

print_phases() {
    local status=$? phase seconds
    printf '\n%-40s %8s\n' "Phase" "min:sec"
    while IFS=$'\t' read -r phase seconds; do
        printf '%-40s %5d:%02d\n' "$phase" $((seconds / 60)) $((seconds % 60))
    done <"$ZEL_PHASE_LOG"
    printf '%-40s %5d:%02d  (%d cores)\n' "total" $(((SECONDS - started) / 60)) $(((SECONDS - started) % 60)) "$(nproc)"
    rm -f "$ZEL_PHASE_LOG"
    return $status
}
trap print_phases EXIT

# timed <phase> <command...>: runs the command and logs its duration.
timed() {
    local phase=$1 t0=$SECONDS status=0
    shift
    "$@" || status=$?
    printf '%s\t%d\n' "$phase" $((SECONDS - t0)) >>"$ZEL_PHASE_LOG"
    return $status
}

timed "install packages" "$here/install-deps.sh"
build=$(ZEL_PHASE_NAME=build "$here/build.sh")
timed "tests" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --no-tests=error

# The models that threads share once more under ThreadSanitizer: only their
# tests, built with the sanitizer in a build folder of their own. With GCC:
# clang 14's sanitizer runtime fails its own check when a threaded program
# starts a child process, as one of these tests does.
tsan_build=$(CC=gcc CXX=g++ ZEL_PHASE_NAME="ThreadSanitizer build" ZEL_BUILD_DIR="${ZEL_TSAN_BUILD_DIR:-$build-tsan}" \
    ZEL_BUILD_TARGETS=zel_threaded_model_tests "$here/build.sh" -DZEL_SANITIZE=thread -DZEL_BUILD_BENCHMARKS=OFF \
    -DZEL_QML_CACHEGEN=OFF)
timed "ThreadSanitizer tests" ctest --test-dir "$tsan_build" --output-on-failure --parallel "$(nproc)" \
    --no-tests=error -L threaded-models
