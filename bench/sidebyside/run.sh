#!/usr/bin/env bash
# The program side by side with linphone-desktop (Debian's package, installed
# here for this script only): both started alternately, RUNS times each, under
# one Xvfb server, each with a new home folder, and measured the same way:
#  - first window: from exec until a window of the process is mapped
#    (xdotool, polled every 10 ms);
#  - resident memory (VmRSS) at 10 s after exec;
#  - CPU time (user + system, the process and its ended children) in the
#    first 10 s.
# Prints each run, then a table of medians and the ratio ours/peer's against
# the goals. Not part of the test suite: it needs the network once (apt-get).
#
#   bench/sidebyside/run.sh [--runs N] [--ours PATH] [--peer PATH]
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=3
ours="$root/build/bin/zelphone"
peer=/usr/bin/linphone
settle=10
while (($#)); do
    case $1 in
        --runs) runs=$2; shift 2 ;;
        --ours) ours=$2; shift 2 ;;
        --peer) peer=$2; shift 2 ;;
        *) echo "unknown argument: $1" >&2; exit 2 ;;
    esac
done

if [[ ! -x $peer ]] || ! command -v xdotool >/dev/null; then
    echo "installing linphone-desktop and xdotool for the comparison" >&2
    DEBIAN_FRONTEND=noninteractive apt-get install -y linphone-desktop xdotool >&2
fi
for tool in Xvfb xwininfo xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (xvfb, x11-utils)" >&2; exit 1; }
done
[[ -x $ours ]] || { echo "build the program first: $ours" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
bus_pid=
child_pid=
finish() {
    if [[ -n $child_pid ]] && kill -0 "$child_pid" 2>/dev/null; then
        kill -KILL "$child_pid" 2>/dev/null || true
        wait "$child_pid" 2>/dev/null || true
    fi
    if [[ -n $bus_pid ]]; then
        kill "$bus_pid" 2>/dev/null || true
    fi
    if [[ -n $xvfb_pid ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# A display number nobody uses.
display=
for n in $(seq 90 140); do
    if [[ ! -e /tmp/.X11-unix/X$n && ! -e /tmp/.X$n-lock ]]; then
        display=:$n
        break
    fi
done
[[ -n $display ]] || { echo "no free display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    DISPLAY=$display xwininfo -root >/dev/null 2>&1 && break
    sleep 0.05
done
DISPLAY=$display xwininfo -root >/dev/null 2>&1 || { echo "Xvfb did not start" >&2; exit 1; }

# One session bus for every start: linphone-desktop ends at once without one.
bus_address=
if command -v dbus-daemon >/dev/null; then
    read -r bus_address bus_pid < <(dbus-daemon --session --fork --nosyslog --print-address=1 \
        --print-pid=1 | paste -s -d ' ')
fi

clock_ticks=$(getconf CLK_TCK)
now_ns() { date +%s%N; }

# Whether a window of the process is mapped (viewable, found by its
# _NET_WM_PID, which Qt sets on its top-level windows).
has_window() {
    DISPLAY=$display xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1
}

# One start: prints "first-window-ms rss-MiB cpu-s".
measure() {
    local label=$1
    shift
    local home="$work/home-$label"
    mkdir -p "$home"/{config,data,cache,runtime}
    chmod 700 "$home/runtime"
    local start=$(now_ns)
    env -i PATH="$PATH" DISPLAY="$display" DBUS_SESSION_BUS_ADDRESS="$bus_address" \
        HOME="$home" XDG_CONFIG_HOME="$home/config" \
        XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home/runtime" \
        LANG=C.UTF-8 "$@" >"$home/out.log" 2>&1 &
    child_pid=$!
    local first=-1 deadline=$((start + settle * 1000000000))
    while (($(now_ns) < deadline)); do
        if has_window "$child_pid"; then
            first=$((($(now_ns) - start) / 1000000))
            break
        fi
        kill -0 "$child_pid" 2>/dev/null || break
        sleep 0.01
    done
    local rest=$(((deadline - $(now_ns)) / 1000000))
    ((rest > 0)) && sleep "$(printf '%d.%03d' $((rest / 1000)) $((rest % 1000)))"
    local rss=-1 cpu=-1
    if [[ -r /proc/$child_pid/status ]]; then
        rss=$(awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$child_pid/status")
        # Fields 14-17 of stat: utime, stime, cutime, cstime (after the name).
        cpu=$(sed 's/^.*) //' "/proc/$child_pid/stat" |
            awk -v hz="$clock_ticks" '{ printf "%.2f", ($12 + $13 + $14 + $15) / hz }')
    fi
    kill -TERM "$child_pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$child_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$child_pid" 2>/dev/null || true
    wait "$child_pid" 2>/dev/null || true
    child_pid=
    echo "$first $rss $cpu"
}

declare -a our_first our_rss our_cpu peer_first peer_rss peer_cpu
printf '%-6s %-4s %16s %12s %12s\n' run who "first window ms" "RSS MiB" "CPU s"
for i in $(seq "$runs"); do
    read -r f r c < <(measure "ours$i" "$ours" --fmp)
    our_first+=("$f"); our_rss+=("$r"); our_cpu+=("$c")
    printf '%-6s %-4s %16s %12s %12s\n' "$i" ours "$f" "$r" "$c"
    read -r f r c < <(measure "peer$i" "$peer")
    peer_first+=("$f"); peer_rss+=("$r"); peer_cpu+=("$c")
    printf '%-6s %-4s %16s %12s %12s\n' "$i" peer "$f" "$r" "$c"
done

median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
row() {
    local name=$1 unit=$2 goal=$3 ours_median=$4 peer_median=$5
    awk -v n="$name" -v u="$unit" -v g="$goal" -v o="$ours_median" -v p="$peer_median" 'BEGIN {
        ratio = p > 0 ? o / p : 0
        printf "%-32s %10.2f %10.2f %8.2fx  <= %.1fx  %s\n", n " (" u ")", o, p, ratio, g,
            (p > 0 && o >= 0 && ratio <= g) ? "met" : "NOT MET"
    }'
}
echo
printf '%-32s %10s %10s %9s  %-6s\n' "median of $runs" ours peer ratio goal
row "first window" ms 0.4 "$(median "${our_first[@]}")" "$(median "${peer_first[@]}")"
row "resident memory at ${settle} s" MiB 0.6 "$(median "${our_rss[@]}")" "$(median "${peer_rss[@]}")"
row "CPU in first ${settle} s" s 0.5 "$(median "${our_cpu[@]}")" "$(median "${peer_cpu[@]}")"
