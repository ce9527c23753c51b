#!/usr/bin/env bash
# qmllint over every page, component, style and script of the program, with
# the checks that the folder's .qmllint.ini keeps on: any warning fails, as a
# QML warning fails the page tests. Infos (unused imports) are shown only.
#
#   tst_qmllint.sh <qmllint> <qml folder>
set -euo pipefail
qmllint=$1
folder=$2
cd "$folder"
mapfile -t files < <(find . \( -name '*.qml' -o -name '*.js' \) -print | sort)
((${#files[@]} > 0)) || { echo "no QML files under $folder" >&2; exit 1; }
echo "qmllint: ${#files[@]} files under $folder"
status=0
"$qmllint" "${files[@]}" || status=$?
if ((status != 0)); then
    echo "qmllint found warnings (exit status $status)" >&2
    exit 1
fi
echo "qmllint: no warnings"
