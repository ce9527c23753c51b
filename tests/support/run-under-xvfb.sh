#!/usr/bin/env bash
# Runs one program on a private X server with Mesa's software OpenGL, for
# tests that must render as a real window does (the offscreen platform has no
# OpenGL here). Meant to run inside run-isolated.sh.
set -u
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
exec xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" "$@"
