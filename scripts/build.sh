#!/usr/bin/env bash
# Configures and builds the project in a build folder outside the checkout.
# Build output goes to standard error; standard output gets only the build folder.
# ZEL_PHASE_LOG: a file to which the seconds spent configuring and building
# are appended as "<phase><TAB><seconds>" lines (scripts/test.sh prints them).
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
cache_root=${ZEL_CACHE_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/zelphone}
build=${ZEL_BUILD_DIR:-$cache_root/build}
phase_name=${ZEL_PHASE_NAME:-build}

export CCACHE_DIR=${CCACHE_DIR:-$cache_root/ccache}
# Relative paths in the cache keys, so a fresh clone elsewhere hits the cache.
export CCACHE_BASEDIR=$src
export CCACHE_NOHASHDIR=1
mkdir -p "$CCACHE_DIR"

log_phase() {
    [[ -n ${ZEL_PHASE_LOG:-} ]] && printf '%s\t%d\n' "$1" "$2" >>"$ZEL_PHASE_LOG"
    return 0
}

# clang unless CC/CXX say otherwise: with the test programs' shared
# precompiled header it builds in about half the time GCC takes.
export CC=${CC:-clang-14} CXX=${CXX:-clang++-14}
# Headers of precompiled headers are hashed by content, not by time stamp.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}

# A build folder configured for another checkout or another compiler cannot be
# reused by CMake.
if [[ -f "$build/CMakeCache.txt" ]] \
    && { ! grep -qxF "CMAKE_HOME_DIRECTORY:INTERNAL=$src" "$build/CMakeCache.txt" \
        || ! grep -qxF "CMAKE_CXX_COMPILER:FILEPATH=$(command -v "$CXX")" "$build/CMakeCache.txt"; }; then
    rm -rf "$build"
fi

started=$SECONDS
cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZEL_BUILD_TYPE:-RelWithDebInfo}" "$@" >&2
log_phase "$phase_name: configure" $((SECONDS - started))

# ZEL_JOBS: how many compilers run at once (default: one per core).
jobs=${ZEL_JOBS:-$(nproc)}
started=$SECONDS
# ZEL_BUILD_TARGETS: build only these targets (blank-separated), not everything.
read -r -a targets <<<"${ZEL_BUILD_TARGETS:-}"
if ((${#targets[@]})); then
    cmake --build "$build" --parallel "$jobs" --target "${targets[@]}" >&2
else
    cmake --build "$build" --parallel "$jobs" >&2
fi
log_phase "$phase_name: compile and link" $((SECONDS - started))
echo "$build"
