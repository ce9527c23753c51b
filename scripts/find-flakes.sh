#!/usr/bin/env bash
# Runs tests of an existing build folder many times on a few cores while the
# other cores are kept busy, to bring out tests that fail only now and then
# (a check that reads before what it waits for has happened). At the end it
# prints each test that failed, how often, and where its first failure's
# output was saved.
#
#   scripts/find-flakes.sh [options] <build folder>
#     -n RUNS    how many times the tests run (10)
#     -c CORES   the cores the tests run on, as taskset takes them (0,1)
#     -l LOAD    busy workers (stress-ng --cpu) on the other cores; 0: none (2)
#     -R REGEX   only the tests whose names match (ctest -R); all by default
#     -p         the tests side by side (ctest --parallel, one per core given)
#                rather than one program at a time
#     -o FOLDER  where run logs and first failures go (a new temporary folder)
#
# One run of this script per build folder at a time: ctest keeps its list
# of failed tests in the build folder.
set -euo pipefail

runs=10 cores=0,1 load=2 regex= parallel=1 out=
usage() {
    sed -n 's/^#   //p' "$0" >&2
    exit 2
}
while getopts 'n:c:l:R:po:h' option; do
    case $option in
        n) runs=$OPTARG ;;
        c) cores=$OPTARG ;;
        l) load=$OPTARG ;;
        R) regex=$OPTARG ;;
        p) parallel=$(taskset -c "$cores" nproc) ;;
        o) out=$OPTARG ;;
        *) usage ;;
    esac
done
shift $((OPTIND - 1))
(($# == 1)) || usage
build=$(cd "$1" && pwd)
[[ -f $build/CTestTestfile.cmake ]] || { echo "No tests in $build" >&2; exit 2; }
out=${out:-$(mktemp -d "${TMPDIR:-/tmp}/flakes.XXXXXX")}
mkdir -p "$out/first-failures"

# The cores of a list as taskset takes it ("0,2-3"), one a line, sorted as text.
cores_in() {
    local part
    for part in ${1//,/ }; do seq "${part%-*}" "${part#*-}"; done | sort
}

# The load runs on every core but the tests' own. On exit, also on Ctrl-C,
# the load ends, and a ctest still running with the tests it started (ctest
# runs in a process group of its own).
load_pid= ctest_pid=
stop() {
    [[ -n $ctest_pid ]] && kill -- "-$ctest_pid" 2>/dev/null
    [[ -n $load_pid ]] && kill "$load_pid" 2>/dev/null
    wait 2>/dev/null
    return 0
}
trap stop EXIT
trap 'exit 130' INT TERM
if ((load > 0)); then
    command -v stress-ng >/dev/null || "$(dirname "$0")/install-deps.sh"
    others=$(comm -23 <(cores_in "$(taskset -pc $$ | awk '{print $NF}')") <(cores_in "$cores") | paste -sd,)
    [[ -n $others ]] || { echo "No core is left for the load beside $cores" >&2; exit 2; }
    stress-ng --cpu "$load" --taskset "$others" --quiet &
    load_pid=$!
fi

filter=()
[[ -n $regex ]] && filter=(-R "$regex")
echo "$runs runs on cores $cores, $parallel at a time, ${load} busy workers beside; logs in $out" >&2
: >"$out/failures"
for ((run = 1; run <= runs; run++)); do
    log=$out/run-$run.log
    failed=$build/Testing/Temporary/LastTestsFailed.log
    rm -f "$failed"
    # In the background, so that a signal ends the run at once.
    setsid taskset -c "$cores" ctest --test-dir "$build" "${filter[@]}" --output-on-failure \
        --parallel "$parallel" --no-tests=error >"$log" 2>&1 &
    ctest_pid=$!
    wait "$ctest_pid" || true
    ctest_pid=
    [[ -f $failed ]] || { echo "run $run: all passed" >&2; continue; }
    # Lines "<number>:<name>".
    names=$(cut -d: -f2- "$failed")
    echo "run $run: failed:" $names >&2
    for name in $names; do
        echo "$name" >>"$out/failures"
        first=$out/first-failures/$name.log
        [[ -f $first ]] && continue
        # A test's output follows its result line, up to the next result
        # line or the summary.
        awk -v name="$name" '
            $0 ~ /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { keep = ($4 == name) }
            /^ *Start +[0-9]+: |^[0-9]+% tests passed/ { keep = 0 }
            keep' "$log" >"$first"
        echo "(run $run, log $log)" >>"$first"
    done
done

echo
echo "Failures in $runs runs (cores $cores, load $load):"
if [[ -s $out/failures ]]; then
    sort "$out/failures" | uniq -c | sort -rn | while read -r count name; do
        printf '%4d  %-40s %s\n' "$count" "$name" "$out/first-failures/$name.log"
        # What went wrong first: Qt Test's failure lines, else ctest's verdict.
        grep -m 6 -E 'FAIL!|Loc: |\*\*\*' "$out/first-failures/$name.log" | sed 's/^/        /'
    done
    exit 1
fi
echo "   none"
