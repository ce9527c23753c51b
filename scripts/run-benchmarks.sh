#!/usr/bin/env bash
# Builds and runs every benchmark (the bench_* programs, then the bench/*/*.sh
# scripts, which measure the program from outside); each prints its own
# figures as it goes.
# Lines a benchmark prints as
#   FIGURE<TAB>name<TAB>value<TAB>unit<TAB>goal      (goal: "<= 600", "< 0.2" or "-")
# are collected and shown at the end in one table: figure, value, goal, and
# whether the goal is met. Arguments go to every benchmark.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
"$here/install-deps.sh"
build=$("$here/build.sh")
cmake --build "$build" --target benchmarks >&2

figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
failed=()
# Runs one benchmark, its FIGURE lines kept for the table and the rest shown.
run_benchmark() {
    local name=$1
    shift
    echo "== $name"
    set +e
    "$@" | while IFS= read -r line; do
        if [[ $line == FIGURE$'\t'* ]]; then
            printf '%s\n' "${line#FIGURE$'\t'}" >>"$figures"
        else
            printf '%s\n' "$line"
        fi
    done
    local status=${PIPESTATUS[0]}
    set -e
    if ((status != 0)); then
        echo "!! $name ended with $status"
        failed+=("$name")
    fi
}

for bench in "$build"/bin/bench_*; do
    [[ -x "$bench" ]] || continue
    run_benchmark "$(basename "$bench")" "$here/../tests/support/run-isolated.sh" "$bench" "$@"
done

# Benchmarks written as scripts (bench/*/*.sh) are given the build folder. The
# side-by-side comparison installs and starts another program: it runs on its own.
for script in "$here"/../bench/*/*.sh; do
    [[ -x "$script" && $script != */sidebyside/* ]] || continue
    run_benchmark "$(basename "$script")" "$script" "$build"
done

echo
echo "== Figures"
awk -F'\t' '
    function met(value, goal,    op, bound) {
        if (goal == "-")
            return ""
        split(goal, part, " ")
        op = part[1]
        bound = part[2] + 0
        value += 0
        if (op == "<") return value < bound ? "met" : "NOT MET"
        if (op == "<=") return value <= bound ? "met" : "NOT MET"
        if (op == ">") return value > bound ? "met" : "NOT MET"
        if (op == ">=") return value >= bound ? "met" : "NOT MET"
        return "?"
    }
    BEGIN { printf "%-62s %14s  %-14s %s\n", "figure", "value", "goal", "" }
    {
        value = sprintf("%.2f %s", $2, $3)
        goal = $4 == "-" ? "" : sprintf("%s %s", $4, $3)
        printf "%-62s %14s  %-14s %s\n", $1, value, goal, met($2, $4)
    }
' "$figures"
if ((${#failed[@]})); then
    echo "Benchmarks that failed: ${failed[*]}"
    exit 1
fi
