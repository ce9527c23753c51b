#!/usr/bin/env bash
# Fuzzes the parsers of outside input with libFuzzer (clang). Not part of CI.
#
#   scripts/fuzz.sh [seconds per target] [target ...]
#
# The harnesses under fuzz/ are built in a build folder of their own
# (ZEL_FUZZ_BUILD_DIR, default <checkout>/build-fuzz) where every library of the
# program carries libFuzzer's coverage instrumentation and AddressSanitizer
# with UndefinedBehaviorSanitizer: the fuzzer is guided by the parsers' own
# branches, and a fault anywhere in our code is a finding. LeakSanitizer is on:
# memory that a run keeps is a finding too (leak-*), and the resident memory
# of a run is bounded (-rss_limit_mb), so growth that is not a leak shows as
# an oom-* finding with the stack of the allocation.
#
# Corpora are kept under <build>/corpus/<target>, seeded from fuzz/seeds and
# the tests' data; findings under <build>/findings/<target>, each to become a
# test. For every target the script prints the edges covered and the corpus
# size before and after the run, and exits non-zero when a target found
# something.
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEL_FUZZ_BUILD_DIR:-$src/build-fuzz}
seconds=${1:-60}
shift || true
targets=("$@")
all_targets=(phonenumber siplinks debugsettings zones jsonreaders replyreaders gatewayxml instancechannel
    voipsettings sipdatagram)
if ((${#targets[@]} == 0)); then
    targets=("${all_targets[@]}")
fi

harness_of() {
    case $1 in
        debugsettings | zones) echo settingsfiles ;;
        *) echo "$1" ;;
    esac
}

# libFuzzer comes with clang; only this script needs it, so it is installed
# here rather than by install-deps.sh.
if ! command -v clang++-14 >/dev/null || ! dpkg -s libclang-rt-14-dev >/dev/null 2>&1; then
    sudo_cmd=()
    ((EUID != 0)) && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y --no-install-recommends clang-14 libclang-rt-14-dev >&2
fi

harnesses=()
for target in "${targets[@]}"; do
    harnesses+=("fuzz_$(harness_of "$target")")
done
# ZEL_FUZZ_NO_BUILD=1 runs the harnesses as they were last built.
if [[ -z ${ZEL_FUZZ_NO_BUILD:-} ]]; then
    CC=${CC:-clang-14} CXX=${CXX:-clang++-14} ZEL_BUILD_DIR=$build ZEL_BUILD_TARGETS="${harnesses[*]}" \
        "$src/scripts/build.sh" -DZEL_SANITIZE=fuzzer -DZEL_BUILD_FUZZERS=ON -DZEL_BUILD_TESTS=OFF \
        -DZEL_BUILD_BENCHMARKS=OFF -DZEL_WARNINGS_AS_ERRORS=OFF >/dev/null
fi

# Seeds beyond fuzz/seeds, taken from the tests' data.
seed_from_tests() {
    local target=$1 corpus=$2
    case $target in
        replyreaders)
            # Each JSON body once for every reply class (the first byte picks it).
            local index body
            for body in "$src"/fuzz/seeds/jsonreaders/* "$src"/tests/standin/demo/company.json; do
                for ((index = 0; index < 70; index++)); do
                    { printf "\\$(printf '%03o' "$index")"; cat "$body"; } >"$corpus/seed-$index-$(basename "$body")"
                done
            done
            ;;
        zones)
            cp -n "$src"/tests/app/data/zones.json "$corpus/" 2>/dev/null || true
            ;;
    esac
}

status=0
for target in "${targets[@]}"; do
    harness=fuzz_$(harness_of "$target")
    corpus=$build/corpus/$target
    findings=$build/findings/$target
    mkdir -p "$corpus" "$findings"
    if [[ -d $src/fuzz/seeds/$target ]]; then
        cp -n "$src"/fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
    fi
    seed_from_tests "$target" "$corpus"
    before=$(find "$corpus" -type f | wc -l)
    env_file=()
    [[ $target == zones ]] && env_file=(ZEL_FUZZ_FILE=zones)
    log=$findings/last-run.log
    echo "== $target: $seconds s" >&2
    # Qt and the SIP library are not instrumented: their own allocations that
    # live for the program are known and left out of the leak report. Most of
    # a run's resident memory is AddressSanitizer's quarantine of freed blocks
    # (256 MB unless told), kept to catch a use after free: a smaller one keeps
    # a run well inside the limit.
    env "${env_file[@]}" QT_QPA_PLATFORM=offscreen \
        ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=64 \
        LSAN_OPTIONS=suppressions=$src/fuzz/lsan.supp:print_suppressions=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$build/bin/$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 \
        -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" >"$log" 2>&1 || status=1
    after=$(find "$corpus" -type f | wc -l)
    seeded=$(grep -oE 'INITED cov: [0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
    edges=$(grep -oE 'DONE +cov: [0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
    [[ $edges == "?" ]] && edges=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$' || echo "?")
    executions=$(grep -oE 'stat::number_of_executed_units: +[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
    peak=$(grep -oE 'stat::peak_rss_mb: +[0-9]+' "$log" | grep -oE '[0-9]+$' || echo "?")
    printf '%-16s edges %6s -> %6s  corpus %5s -> %5s  runs %9s  peak RSS %5s MB\n' \
        "$target" "$seeded" "$edges" "$before" "$after" "$executions" "$peak"
    grep -E '^(==[0-9]+==ERROR|SUMMARY)' "$log" >&2 || true
done
echo "$build" >&2
exit $status
