#!/usr/bin/env bash
# Makes the Windows program's icon (pitvault.ico: 16, 32, 48, 64 and 256 pixels) from the window
# icon's PNGs and the desktop icons. Run by hand after those change; the build only uses the
# committed file.
set -euo pipefail

cd "$(dirname "$0")"

command -v convert >/dev/null || {
    echo "convert not found (Debian/Ubuntu: apt-get install imagemagick)" >&2
    exit 1
}

icons=../../resources/icons
desktop=../linux/icons
convert \( "$icons/largeIcon.png" -resize 16x16 \) "$icons/largeIcon.png" "$desktop/48x48.png" \
    "$icons/largeIcon@2x.png" "$desktop/256x256.png" pitvault.ico
