#!/usr/bin/env bash
# The launch that ./scripts/run.sh makes: a program run against the demo
# network gets its settings and a home inside the demo's folder, and whether
# it ends by itself or the user presses Ctrl-C, no process and no file of the
# demo is left behind.
#
#   tst_demolaunch.sh <with-demo-network.sh> <zel_demo_network>
set -u
launcher=$1
network=$2
outer=$(mktemp -d "${TMPDIR:-/tmp}/demolaunch.XXXXXX")
export TMPDIR="$outer/tmp"
mkdir -p "$TMPDIR"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
leftovers() {
    # Processes of the demo work in its folder or name it on their command line.
    local left
    left=$({
        grep -alsF "$TMPDIR/zelphone-demo" /proc/[0-9]*/cmdline
        find /proc/[0-9]*/cwd -maxdepth 0 -lname "$TMPDIR/zelphone-demo*"
    } 2>/dev/null | cut -d/ -f3 | sort -u | tr '\n' ' ')
    [[ -z $left ]] || fail "$1: processes left: $left"
    if compgen -G "$TMPDIR/zelphone-demo.*" >/dev/null; then
        fail "$1: folder left: $(echo "$TMPDIR"/zelphone-demo.*)"
    fi
}

# 1. The program ends by itself; its status is the launch's.
"$launcher" "$network" -- bash -c '
    grep -q "^phoneApiUrl=http://127.0.0.1:" "$1" || exit 3
    grep -q "^MagicWord=" "$1" || exit 4
    case $HOME in "$(dirname "$(dirname "$1")")"/*) ;; *) exit 5 ;; esac
    case $XDG_CONFIG_HOME in "$HOME"/*) ;; *) exit 6 ;; esac
    exit 7' program @SETTINGS@ 2>"$outer/first.err"
status=$?
[[ $status == 7 ]] || fail "program's own end: status $status, expected 7 ($(cat "$outer/first.err"))"
leftovers "program's own end"

# 2. Ctrl-C while the program runs: the whole group gets SIGINT, as a terminal
# sends it (the program is "sleep 120"; the launch itself polls with short
# sleeps). Job control gives the launch a group of its own and leaves SIGINT
# as a terminal's foreground job has it (a plain background job ignores it).
set -m
"$launcher" "$network" -- sleep 120 2>"$outer/second.err" &
group=$!
set +m
for ((i = 0; i < 300; ++i)); do
    compgen -G "$TMPDIR/zelphone-demo.*/network/network.json" >/dev/null \
        && pgrep -g "$group" -fx "sleep 120" >/dev/null && break
    sleep 0.2
done
pgrep -g "$group" -fx "sleep 120" >/dev/null || fail "Ctrl-C: the program did not start ($(cat "$outer/second.err"))"
kill -INT -- "-$group"
for ((i = 0; i < 150; ++i)); do
    kill -0 "$group" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$group" 2>/dev/null; then
    fail "Ctrl-C: the launch did not end"
    kill -KILL -- "-$group" 2>/dev/null
fi
wait "$group"
status=$?
[[ $status == 130 ]] || fail "Ctrl-C: status $status, expected 130"
leftovers "Ctrl-C"

rm -rf "$outer"
((failures == 0)) && echo "PASS: tst_demolaunch"
exit $((failures > 0))
