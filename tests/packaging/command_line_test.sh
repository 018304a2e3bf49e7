#!/bin/sh
# The program's options, as a terminal meets them: the usage and the version print and end the
# program with 0, without a display; an option it doesn't know is refused with 2 and the short
# usage, and nothing is written. A program that starts its window instead is stopped after 30 s.
# Usage: command_line_test.sh PROGRAM VERSION
set -eu

program=$(cd -- "$(dirname -- "$1")" && pwd)/$(basename -- "$1")
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

usage='Usage: pitvault [--help] [--version] [[--] PROFILE]'

for option in --help -h; do
    # No display to connect to: a window's toolkit started here would end the program.
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 30 "$program" "$option" >out 2>err || status=$?
    [ "$status" -eq 0 ] || fail "$option: exit status $status, expected 0"
    [ "$(head -n 1 out)" = "$usage" ] || fail "$option: printed [$(cat out)]"
    [ ! -s err ] || fail "$option: wrote to standard error [$(cat err)]"
done

status=0
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 30 "$program" --version >out 2>err || status=$?
[ "$status" -eq 0 ] || fail "--version: exit status $status, expected 0"
[ "$(cat out)" = "Pitvault $version" ] || fail "--version: printed [$(cat out)]"

status=0
QT_QPA_PLATFORM=offscreen timeout 30 "$program" -x >out 2>err || status=$?
[ "$status" -eq 2 ] || fail "-x: exit status $status, expected 2"
[ ! -s out ] || fail "-x: wrote to standard output [$(cat out)]"
grep -qxF -- '-x is not an option of Pitvault, and nothing was opened.' err || fail "-x: told [$(cat err)]"
grep -qxF -- "$usage" err || fail "-x: no usage in [$(cat err)]"

rm out err
[ -z "$(ls -A)" ] || fail "files were written: $(ls -A)"

echo "command line: 4 passed, 0 failed"
