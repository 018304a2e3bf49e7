#!/bin/sh
# Makes the Debian package from the program already built, in a folder of its own so the build
# folder keeps no trace of it, and fails on any error or warning lintian finds in it.
# Usage: lintian_test.sh CPACK CPACK_CONFIG. Skipped (77) where lintian is not installed.
set -eu
command -v lintian >/dev/null || exit 77

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! "$1" --config "$2" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    exit 1
fi
exec lintian --fail-on error,warning "$work"/*.deb
