#!/usr/bin/env bash
# Fuzzes the parsers of outside input with libFuzzer (clang), against the
# libraries of an ordinary build. Not part of CI.
#
#   scripts/fuzz.sh [seconds per target] [target ...]
#
# ZEL_BUILD_DIR: the ordinary build to link (default <checkout>/build, built
# first with scripts/build.sh). The harnesses alone are instrumented: coverage
# guides the inputs through what they call directly, and a crash or abort in
# the libraries is caught all the same. Corpora and findings are kept under
# <build>/fuzz; a finding is a file crash-* there, to be turned into a test.
set -euo pipefail

src=$(cd "$(dirname "$0")/.." && pwd)
build=${ZEL_BUILD_DIR:-$src/build}
seconds=${1:-60}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(phonenumber jsonreaders debugsettings zones siplinks)
fi

out=$build/fuzz
mkdir -p "$out/bin"
qt_flags=$(pkg-config --cflags Qt6Core Qt6Network Qt6Gui Qt6Qml)
qt_libs=$(pkg-config --libs Qt6Core Qt6Network Qt6Gui Qt6Qml)
includes=()
for dir in "$src"/src/*/ "$src"/src/*/*/; do
    includes+=("-I$dir")
done
# Moc output of the libraries (generated headers some sources include).
while IFS= read -r dir; do
    includes+=("-I$dir")
done < <(find "$build/src" -type d -path '*_autogen/include' 2>/dev/null)

harness_of() {
    case $1 in
        debugsettings | zones) echo settingsfiles ;;
        *) echo "$1" ;;
    esac
}

compile() {
    local harness=$1
    local binary=$out/bin/fuzz_$harness
    [[ $binary -nt $src/fuzz/fuzz_$harness.cpp ]] && return 0
    clang++ -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
        -DQT_NO_CAST_FROM_ASCII -DQT_NO_DEBUG_OUTPUT $qt_flags "${includes[@]}" \
        "$src/fuzz/fuzz_$harness.cpp" -o "$binary" \
        -L"$build/lib" -Wl,-rpath,"$build/lib" \
        -lzel_viewmodels -lzel_engine -lzel_webapi -lzel_model -lzel_platform -lzel_app $qt_libs
}

for target in "${targets[@]}"; do
    harness=$(harness_of "$target")
    compile "$harness"
    corpus=$out/corpus/$target
    mkdir -p "$corpus" "$out/findings/$target"
    if [[ -d $src/fuzz/seeds/$target ]]; then
        cp -n "$src"/fuzz/seeds/"$target"/* "$corpus"/ 2>/dev/null || true
    fi
    env_file=()
    [[ $target == zones ]] && env_file=(ZEL_FUZZ_FILE=zones)
    echo "== $target: $seconds s" >&2
    env "${env_file[@]}" QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
        "$out/bin/fuzz_$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -artifact_prefix="$out/findings/$target/" -print_final_stats=1 "$corpus" 2>&1 \
        | grep -E '^(#|==|SUMMARY|INFO: Running|stat::number_of_executed_units|stat::new_units_added|.*ERROR)' >&2 || true
done
echo "$out"
