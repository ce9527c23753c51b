#!/usr/bin/env bash
# Runs a program against the demo network, as ./scripts/run.sh does:
#
#   with-demo-network.sh <zel_demo_network> [--keep] -- <program> [arguments...]
#
# The network starts in a new temporary folder; an argument "@SETTINGS@" is
# replaced with the program's debug settings file it wrote. The program runs
# with a home and XDG folders inside that folder (the display and the sound
# server stay the user's). When the program ends, or on Ctrl-C (SIGINT,
# SIGTERM, SIGHUP), the network stops with everything it started and the
# folder is removed (kept with --keep). The exit status is the program's.
set -euo pipefail

network=$1
shift
keep=0
if [[ ${1:-} == --keep ]]; then
    keep=1
    shift
fi
[[ ${1:-} == -- ]] && shift
(($#)) || { echo "usage: $0 <zel_demo_network> [--keep] -- <program> [arguments...]" >&2; exit 2; }

folder=$(mktemp -d "${TMPDIR:-/tmp}/zelphone-demo.XXXXXX")
network_pid=
program_pid=
cleanup() {
    trap - EXIT INT TERM HUP
    if [[ -n $program_pid ]]; then
        kill -TERM "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
    fi
    # The network ends what it started before it ends itself.
    if [[ -n $network_pid ]]; then
        kill -INT "$network_pid" 2>/dev/null || true
        wait "$network_pid" 2>/dev/null || true
    fi
    if ((keep)); then
        echo "The demo's files stay in $folder" >&2
    else
        rm -rf "$folder"
    fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

"$network" --folder "$folder/network" >"$folder/network.out" 2>"$folder/network.err" &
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
    echo "The demo network did not come up; its files stay in $folder." >&2
    keep=1
    exit 1
fi
settings="$folder/network/settings.ini"
{
    echo "Demo network up; its files and logs are in $folder."
    grep -v '^ready ' "$folder/network.out"
    echo "To be rung by a colleague: kill -USR1 $network_pid"
} >&2

arguments=()
for arg in "$@"; do
    [[ $arg == @SETTINGS@ ]] && arg=$settings
    arguments+=("$arg")
done
# The program's own files stay in the demo folder: a fresh profile each time,
# and nothing of the demo in the user's home.
export XAUTHORITY=${XAUTHORITY:-$HOME/.Xauthority}
export HOME="$folder/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_STATE_HOME="$HOME/.local/state" TMPDIR="$folder/tmp"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$TMPDIR"
"${arguments[@]}" &
program_pid=$!
status=0
wait "$program_pid" || status=$?
program_pid=
exit "$status"
