#!/usr/bin/env bash
# Runs one test program with a home, XDG folders and a temporary folder of its
# own, offscreen, and removes them afterwards, so that no test sees the user's
# files or another test's leftovers.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/zeltest.XXXXXX") || exit 1
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/state" "$root/runtime" "$root/tmp"
chmod 0700 "$root/runtime"
export ZEL_TEST_ROOT="$root"
export HOME="$root/home"
export XDG_CONFIG_HOME="$root/config"
export XDG_DATA_HOME="$root/data"
export XDG_CACHE_HOME="$root/cache"
export XDG_STATE_HOME="$root/state"
export XDG_RUNTIME_DIR="$root/runtime"
export TMPDIR="$root/tmp"
export QT_QPA_PLATFORM=offscreen
export QT_FORCE_STDERR_LOGGING=1
# Qt WebEngine, behind the pages of outside web sites: its sandbox refuses to
# run as root (containers, CI) and there is no GPU here. Tests only: the
# program leaves both to the user.
export QTWEBENGINE_DISABLE_SANDBOX=1
export QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu"
unset DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
"$@"
