#!/usr/bin/env bash
# Renders the desktop icons (hicolor 48x48 and 256x256) from the program's large window icon.
# Run by hand after editing that SVG; the install only uses the committed PNGs.
set -euo pipefail

cd "$(dirname "$0")"

command -v rsvg-convert >/dev/null || {
    echo "rsvg-convert not found (Debian/Ubuntu: apt-get install librsvg2-bin)" >&2
    exit 1
}

for size in 48 256; do
    rsvg-convert -f png -w "$size" -h "$size" -o "icons/${size}x${size}.png" ../../resources/icons/largeIcon.svg
done
