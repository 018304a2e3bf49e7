#!/bin/sh
# The desktop launcher starts the program in the per-user data folder, which it creates, and
# hands it the profile as an absolute path. Usage: launcher_test.sh LAUNCHER
set -eu

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/caller/saves"
cp "$1" "$work/bin/pitvault-launcher"
chmod +x "$work/bin/pitvault-launcher"
# Stands in for the program: tells where it was started and with what.
cat >"$work/bin/pitvault" <<'PROGRAM'
#!/bin/sh
printf '%s\n' "$PWD" "$#" "$@"
PROGRAM
chmod +x "$work/bin/pitvault"

fail() {
    echo "FAIL: $1" >&2
    exit 1
}

cd "$work/caller"
got=$(XDG_DATA_HOME="$work/data" "$work/bin/pitvault-launcher" "saves/my profile")
expected=$(printf '%s\n' "$work/data/pitvault" 1 "$work/caller/saves/my profile")
[ "$got" = "$expected" ] || fail "relative profile: got [$got], expected [$expected]"

got=$(XDG_DATA_HOME="$work/data" "$work/bin/pitvault-launcher" "/abs/save1")
expected=$(printf '%s\n' "$work/data/pitvault" 1 "/abs/save1")
[ "$got" = "$expected" ] || fail "absolute profile: got [$got], expected [$expected]"

got=$(env -u XDG_DATA_HOME HOME="$work/home" "$work/bin/pitvault-launcher")
expected=$(printf '%s\n' "$work/home/.local/share/pitvault" 0)
[ "$got" = "$expected" ] || fail "no profile, default data folder: got [$got], expected [$expected]"

echo "launcher: 3 passed, 0 failed"
