#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (LeakSanitizer on) in a build folder of its own and runs the whole suite
# there. Any finding fails the test it happens in. Not part of scripts/test.sh:
# the build and the run take several times as long as the ordinary ones.
#
#   scripts/sanitize.sh [ctest arguments]
#
# ZEL_ASAN_BUILD_DIR: the build folder (default: the ordinary one + "-asan").
# ZEL_JOBS: compilers and tests at once (default 2).
# ZEL_ASAN_FULL_STACKS=1: whole stacks through uninstrumented libraries.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/.." && pwd)
"$here/install-deps.sh"
cache_root=${ZEL_CACHE_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/zelphone}
default_build=${ZEL_BUILD_DIR:-$cache_root/build}
jobs=${ZEL_JOBS:-2}
started=$SECONDS
# GCC's sanitizer runtime, whose reports the suppressions below were written
# against, unless CC/CXX say otherwise.
build=$(CC=${CC:-gcc} CXX=${CXX:-g++} ZEL_BUILD_DIR="${ZEL_ASAN_BUILD_DIR:-$default_build-asan}" ZEL_JOBS=$jobs \
    "$here/build.sh" \
    -DZEL_SANITIZE=address -DZEL_BUILD_BENCHMARKS=OFF)
echo "sanitize: configure and build took $((SECONDS - started)) s" >&2

# Leaks are reported at exit; libraries that are not instrumented (Qt, the SIP
# stack, Mesa) keep some memory for good, listed in the suppressions.
# Those libraries are built without frame pointers, so the fast unwinder stops
# at their first frame; ZEL_ASAN_FULL_STACKS=1 walks their unwind tables
# instead, to place a report (several times slower, so not the default).
asan_options=detect_leaks=1:halt_on_error=1:detect_odr_violation=0:strict_init_order=1
if [[ ${ZEL_ASAN_FULL_STACKS:-0} == 1 ]]; then
    asan_options+=:fast_unwind_on_malloc=0
    # Mesa's llvmpipe registers the frames of the shaders it compiles with
    # the unwinder, which allocates while holding the unwinder's lock; walking
    # that allocation's stack takes the lock again and the render thread
    # hangs. softpipe draws the same pictures without compiling anything.
    export GALLIUM_DRIVER=softpipe
fi
export ASAN_OPTIONS=$asan_options
export LSAN_OPTIONS=suppressions=$src/tests/support/asan/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
started=$SECONDS
status=0
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --no-tests=error "$@" || status=$?
echo "sanitize: tests took $((SECONDS - started)) s" >&2
exit "$status"
