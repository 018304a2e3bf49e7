#!/usr/bin/env bash
# Regenerates every PNG in this folder from its SVG source (1x and @2x).
# Run by hand after editing an SVG; the build only uses the committed PNGs.
set -euo pipefail

cd "$(dirname "$0")"

command -v rsvg-convert >/dev/null || {
    echo "rsvg-convert not found (Debian/Ubuntu: apt-get install librsvg2-bin)" >&2
    exit 1
}

# name and size in pixels at 1x
icons=(
    smallIcon:16
    largeIcon:32
    openBtnIcon:24
    saveBtnIcon:24
    saveAsBtnIcon:24
    reloadBtnIcon:24
    undoBtnIcon:24
    redoBtnIcon:24
    toolsBtnIcon:24
    addXnameBtnIcon:24
    chgXnameBtnIcon:24
    restoreBackupIcon:24
    aboutBtnIcon:24
    slotExportIcon:22
    slotImportIcon:22
    slotClearIcon:22
    moveSlotUpIcon:22
    moveSlotDownIcon:22
    exportPresetIcon:22
    importPresetIcon:22
)

for entry in "${icons[@]}"; do
    name=${entry%%:*}
    size=${entry##*:}
    rsvg-convert -f png -w "$size" -h "$size" -o "$name.png" "$name.svg"
    rsvg-convert -f png -w $((size * 2)) -h $((size * 2)) -o "$name@2x.png" "$name.svg"
done

echo "rendered ${#icons[@]} icons"
