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
keep=0
args=()
for arg in "$@"; do
    case $arg in
        --no-demo) demo=0 ;;
        --keep-demo) keep=1 ;;
        *) args+=("$arg") ;;
    esac
done

"$here/install-deps.sh"
build=$("$here/build.sh")
((demo)) || exec "$build/bin/zelphone" "${args[@]}"

if [[ ! -x $build/bin/zel_demo_network ]]; then
    echo "The demo network is built with the tests (ZEL_BUILD_TESTS=ON); or run with --no-demo." >&2
    exit 1
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/zelphone-demo.XXXXXX")
network_pid=
program_pid=
cleanup() {
    trap - EXIT INT TERM HUP
    [[ -n $program_pid ]] && kill -TERM "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    # The network ends what it started before it ends itself.
    [[ -n $network_pid ]] && kill -INT "$network_pid" 2>/dev/null && wait "$network_pid" 2>/dev/null
    if ((keep)); then
        echo "The demo's files stay in $folder" >&2
    else
        rm -rf "$folder"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

"$build/bin/zel_demo_network" --folder "$folder/network" >"$folder/network.out" 2>"$folder/network.err" &
network_pid=$!
# Bounded wait: the network says "ready" within seconds or ends with a reason.
for ((i = 0; i < 300; ++i)); do
    grep -q '^ready ' "$folder/network.out" 2>/dev/null && break
    if ! kill -0 "$network_pid" 2>/dev/null; then
        network_pid=
        cat "$folder/network.err" >&2
        exit 1
    fi
    sleep 0.2
done
if ! grep -q '^ready ' "$folder/network.out"; then
    echo "The demo network did not come up; see $folder/network (kept)." >&2
    keep=1
    exit 1
fi

{
    echo "Demo network up; its files and logs are in $folder."
    grep -v '^ready ' "$folder/network.out"
    echo "To be rung by a colleague: kill -USR1 $network_pid"
} >&2

# The program's own files stay in the demo folder: a fresh profile each time,
# and nothing of the demo in the user's home. The display and the sound
# server are still the user's.
export XAUTHORITY=${XAUTHORITY:-$HOME/.Xauthority}
export HOME="$folder/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_STATE_HOME="$HOME/.local/state" TMPDIR="$folder/tmp"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$TMPDIR"
# --fmp: a program the user already runs must not take the demo's start over.
"$build/bin/zelphone" --fmp --dpasf "$folder/network/settings.ini" "${args[@]}" &
program_pid=$!
set +e
wait "$program_pid"
status=$?
set -e
program_pid=
exit "$status"
