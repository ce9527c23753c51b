#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program with the given arguments.
#
# Unless --no-demo is given, a demo network starts beside the program on
# 127.0.0.1 (the operator's web API as a small company, a SIP registrar and
# colleagues' lines that answer; tests/demo) and the program is pointed at it
# through a generated debug settings file. The program then keeps its profile,
# logs and settings in the demo's own temporary folder too. When the program
# ends (or on Ctrl-C) the network stops and the folder is removed, unless
# --keep-demo is given.
#
#   ./scripts/run.sh [--no-demo | --keep-demo] [program arguments...]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
demo=1
keep=()
args=()
for arg in "$@"; do
    case $arg in
        --no-demo) demo=0 ;;
        --keep-demo) keep=(--keep) ;;
        *) args+=("$arg") ;;
    esac
done

"$here/install-deps.sh"
# Only what is started: the program, and the demo network with what it runs.
targets=zelphone
((demo)) && targets+=" zel_demo_network"
build=$(ZEL_BUILD_TARGETS=${ZEL_BUILD_TARGETS:-$targets} "$here/build.sh")
((demo)) || exec "$build/bin/zelphone" "${args[@]}"

if [[ ! -x $build/bin/zel_demo_network ]]; then
    echo "The demo network is built with the tests (ZEL_BUILD_TESTS=ON); or run with --no-demo." >&2
    exit 1
fi
# --fmp: a program the user already runs must not take the demo's start over.
exec "$here/../tests/demo/with-demo-network.sh" "$build/bin/zel_demo_network" "${keep[@]}" -- \
    "$build/bin/zelphone" --fmp --dpasf @SETTINGS@ "${args[@]}"
