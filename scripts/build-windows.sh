#!/usr/bin/env bash
# Makes the Windows release: build/windows/pitvault-VERSION-windows-x64.zip, holding pitvault.exe
# (one file: Qt and the compiler's runtime are inside it), the licence and a README for players.
# The first run builds the Qt it needs (scripts/windows-qt.sh, 25-40 minutes); later runs take minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=scripts/lib/windows.sh
. "$root/scripts/lib/windows.sh"

"$root/scripts/setup.sh"
build="$root/build/windows"
windows_wine_prefix "$build/wineboot.log"
windows_configure "$build" -DCMAKE_BUILD_TYPE=Release -DPITVAULT_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target pitvault
(cd "$build" && cpack -G ZIP >"$build/cpack.log")
ls "$build"/pitvault-*-windows-x64.zip
