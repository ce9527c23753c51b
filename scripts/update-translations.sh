#!/usr/bin/env bash
# Keeps the translation catalogues (src/resources/translations/tr_*.ts) in step
# with the program's texts.
#
#   scripts/update-translations.sh [> todo.tsv]
#       Reads every C++ and QML source of the program with lupdate: new texts
#       enter the catalogues unfinished, texts gone from the code leave them.
#       A text that moved to another file (another context) takes over the
#       translation it had there. Every entry still unfinished is written to
#       standard output as tab-separated lines; the rest of the report goes to
#       standard error.
#   scripts/update-translations.sh --apply todo.tsv
#       Takes the translations filled into such a list into the catalogues.
#   scripts/update-translations.sh --check DIR
#       Writes brought-up-to-date copies of the catalogues into DIR and leaves
#       the repository alone: the catalogue test reads those copies.
#
# Needs lupdate and lconvert (Debian's qt6-l10n-tools); LUPDATE and LCONVERT
# name other ones.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
catalogues=$root/src/resources/translations
helper=$root/scripts/translation-catalogue.py

find_tool() {
    local name=$1 given=$2
    if [[ -n "$given" ]]; then
        echo "$given"
    elif [[ -x /usr/lib/qt6/bin/$name ]]; then
        echo "/usr/lib/qt6/bin/$name"
    elif command -v "$name" >/dev/null; then
        command -v "$name"
    else
        echo "update-translations: $name not found (install qt6-l10n-tools)" >&2
        exit 2
    fi
}
lupdate=$(find_tool lupdate "${LUPDATE:-}")
lconvert=$(find_tool lconvert "${LCONVERT:-}")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every source of the program's own texts. The usage-event texts of
# src/analytics are translatable only in name: they are sent to the analytics
# collector as written and no catalogue carries them.
(cd "$root" && find src -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.qml' -o -name '*.js' \) \
    ! -path 'src/analytics/*' | LC_ALL=C sort | sed "s|^|$root/|") >"$work/sources"

# Without line numbers, so that code moving inside a file leaves the
# catalogues alone; vanished entries are kept until the carry-over has seen
# them.
lupdate_into() {
    local folder=$1
    "$lupdate" -silent -locations none -source-language en_US -target-language ru_RU \
        @"$work/sources" -ts "$folder/tr_ru.ts"
    # English is the source language: only the plural forms need entries.
    "$lupdate" -silent -locations none -pluralonly -source-language en_US -target-language en_US \
        @"$work/sources" -ts "$folder/tr_en.ts"
}

case "${1:-}" in
--check)
    out=${2:?usage: update-translations.sh --check DIR}
    mkdir -p "$out"
    cp "$catalogues/tr_ru.ts" "$catalogues/tr_en.ts" "$out/"
    lupdate_into "$out"
    ;;
--apply)
    list=${2:?usage: update-translations.sh --apply LIST}
    python3 "$helper" apply "$list" "$catalogues/tr_ru.ts" "$catalogues/tr_en.ts"
    for ts in tr_ru tr_en; do
        "$lconvert" -locations none -i "$catalogues/$ts.ts" -o "$catalogues/$ts.ts"
    done
    python3 "$helper" count "$catalogues/tr_ru.ts" "$catalogues/tr_en.ts"
    ;;
"")
    lupdate_into "$catalogues"
    python3 "$helper" carry "$catalogues/tr_ru.ts" "$catalogues/tr_en.ts"
    for ts in tr_ru tr_en; do
        "$lconvert" -locations none -no-obsolete -i "$catalogues/$ts.ts" -o "$catalogues/$ts.ts"
    done
    python3 "$helper" list "$catalogues/tr_ru.ts" "$catalogues/tr_en.ts"
    ;;
*)
    sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
