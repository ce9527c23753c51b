#!/usr/bin/env bash
# The CPU a busy indicator costs: the program is started under Xvfb (software
# OpenGL, as on a machine without a GPU) against a web API that accepts
# connections and never answers, and signs in, so that the sign-in page's
# "Connecting" indicator turns for as long as it is measured. The program's
# CPU (all its threads, /proc/<pid>/stat) is read over the seconds it turns
# with the window shown, then over as many seconds with the window hidden.
#
#   spinner-cpu.sh [build folder] [seconds]      (default: ./build, 10 s)
#
# Prints the two figures as run-benchmarks.sh collects them:
#   FIGURE<TAB>name<TAB>value<TAB>%<TAB>goal
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
seconds=${2:-10}
bench="$build/bin/bench_program"
[[ -x $bench ]] || { echo "no $bench: build bench_program first" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian: xvfb)" >&2; exit 2; }

folder=$(mktemp -d "${TMPDIR:-/tmp}/spinner-cpu.XXXXXX")
api_pid=
program_pid=
pid=
# xvfb-run, its Xvfb and the program run in a process group of their own:
# xvfb-run stopped alone leaves its X server running.
cleanup() {
    [[ -n $pid ]] && kill -TERM "$pid" 2>/dev/null || true
    if [[ -n $program_pid ]]; then
        kill -TERM -- "-$program_pid" 2>/dev/null || true
        for _ in $(seq 100); do
            kill -0 -- "-$program_pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL -- "-$program_pid" 2>/dev/null || true
    fi
    [[ -n $api_pid ]] && kill -TERM "$api_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$folder"
}
trap cleanup EXIT

# The web API: takes every connection and keeps it open without a word.
python3 -u - >"$folder/api.port" <<'EOF' &
import select, socket
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(16)
print(server.getsockname()[1])
connections = [server]
while True:
    ready, _, _ = select.select(connections, [], [])
    for s in ready:
        if s is server:
            connections.append(server.accept()[0])
        elif not s.recv(65536):
            connections.remove(s)
            s.close()
EOF
api_pid=$!
for _ in $(seq 50); do
    [[ -s $folder/api.port ]] && break
    sleep 0.1
done
port=$(cat "$folder/api.port")
[[ -n $port ]] || { echo "the silent web API did not start" >&2; exit 1; }

cat >"$folder/settings.ini" <<EOF
[General]
MagicWord=6f1d2c84-93b0-4e7a-a5c2-0d9e8b7f41a3
phoneApiUrl=http://127.0.0.1:$port
EOF

for dir in home config data cache state runtime tmp; do mkdir -p "$folder/$dir"; done
chmod 700 "$folder/runtime"

# The probe says "PROBE<TAB>spinning<TAB><pid>" once the indicator turns,
# "hidden" when it hid the window, "done" before it quits.
HOME=$folder/home XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data \
    XDG_CACHE_HOME=$folder/cache XDG_STATE_HOME=$folder/state XDG_RUNTIME_DIR=$folder/runtime \
    TMPDIR=$folder/tmp QT_QPA_PLATFORM=xcb LIBGL_ALWAYS_SOFTWARE=1 \
    setsid xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bench" --probe spinner --idle-seconds "$((seconds + 2))" -- --fmp --dpasf "$folder/settings.ini" \
    >"$folder/probe.out" 2>"$folder/program.log" &
program_pid=$!

# Waits (bounded) for a probe line; prints the pid it names.
await() {
    local name=$1 limit=$2 line
    for ((i = 0; i < limit * 10; ++i)); do
        line=$(grep -P "^PROBE\t$name\t" "$folder/probe.out" 2>/dev/null || true)
        if [[ -n $line ]]; then
            echo "${line##*$'\t'}"
            return 0
        fi
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "the program did not report \"$name\"; its output:" >&2
    cat "$folder/probe.out" >&2
    tail -n 20 "$folder/program.log" >&2
    return 1
}

# utime + stime of the whole process, in clock ticks.
ticks() {
    local stat
    stat=$(cat "/proc/$1/stat")
    stat=${stat##*) }
    awk '{ print $12 + $13 }' <<<"$stat"
}

hz=$(getconf CLK_TCK)
share() { # pid seconds -> % of one core over the next seconds
    local before after
    before=$(ticks "$1")
    sleep "$2"
    after=$(ticks "$1")
    awk -v d=$((after - before)) -v hz="$hz" -v s="$2" 'BEGIN { printf "%.1f", 100 * d / hz / s }'
}

pid=$(await spinning 60)
sleep 1
shown=$(share "$pid" "$seconds")
await hidden $((seconds + 10)) >/dev/null
sleep 1
hidden=$(share "$pid" "$seconds")
grep -P '^NOTE\t' "$folder/probe.out" | cut -f2- || true

echo "busy indicator turning, window shown: $shown % of one core; window hidden: $hidden %"
printf 'FIGURE\t%s\t%s\t%%\t%s\n' "CPU while the sign-in indicator turns, Xvfb (share of one core)" "$shown" "<= 10"
printf 'FIGURE\t%s\t%s\t%%\t%s\n' "CPU while it turns in a hidden window, Xvfb (share of one core)" "$hidden" "<= 1"
