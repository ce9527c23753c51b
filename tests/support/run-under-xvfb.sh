#!/usr/bin/env bash
# Runs one program on a private X server with Mesa's software OpenGL, for
# tests that must render as a real window does (the offscreen platform has no
# OpenGL here). Meant to run inside run-isolated.sh.
#
# The server chooses its own display number (-displayfd): it takes the first
# whose lock it can create, so programs started at once each get a display of
# their own. xvfb-run instead guesses a number from the lock files it sees,
# which two starts at once may both see free.
set -u
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1

work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb.XXXXXX") || exit 1
server=
stop_server() {
    if [[ -n $server ]]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$work"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Only clients that know the cookie may connect: the display is this
# program's alone.
cookie=$(mcookie) || exit 1
export XAUTHORITY="$work/auth"
touch "$XAUTHORITY" && xauth -q -f "$XAUTHORITY" add :0 . "$cookie" || exit 1

mkfifo "$work/display" || exit 1
Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 1280x1024x24 -nolisten tcp \
    3>"$work/display" 2>"$work/server.log" &
server=$!
# The number arrives once the server accepts connections; a server that
# fails closes the pipe without one, and one that hangs gets a minute.
display=
read -r -t 60 display <"$work/display"
if [[ ! $display =~ ^[0-9]+$ ]]; then
    echo "run-under-xvfb.sh: Xvfb did not start:" >&2
    cat "$work/server.log" >&2
    exit 1
fi
# The server read its cookie at start; the clients look theirs up by display.
xauth -q -f "$XAUTHORITY" add ":$display" . "$cookie" || exit 1
export DISPLAY=":$display"

"$@"
status=$?
exit "$status"
