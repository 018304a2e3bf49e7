#!/usr/bin/env bash
# Builds the Qt that the Windows program links against, once, and keeps it outside the clone:
# Debian's own source of the host's Qt (same version, same security patches), configured as a static
# Qt for 64-bit Windows with MinGW and the host's Qt tools. Prints the folder it is installed in on
# the last line. The first build takes 25-40 minutes on two cores; later runs find it at once.
#
#   scripts/windows-qt.sh             builds it if the cache lacks it, then prints its folder
#   scripts/windows-qt.sh --print     prints the folder it would use, building nothing
#
# PITVAULT_CACHE_DIR moves the cache (default: ~/.cache/pitvault).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${PITVAULT_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/pitvault}

# What the Windows program needs and nothing more: Core, Gui, Widgets and Test, the Windows and
# offscreen platforms and the Windows styles. OpenGL, D-Bus, ICU and the network are never used;
# the DirectWrite font database needs Direct2D, which MinGW's headers lack in this Qt's form, and
# Debian's source leaves out the tablet (wintab) headers.
configure_flags=(
    -xplatform win32-g++ -static -static-runtime -release -optimize-size
    -nomake examples -nomake tests
    -no-opengl -no-dbus -no-icu -no-glib -no-direct2d -no-feature-directwrite -no-feature-vulkan
    -qt-zlib -qt-pcre -qt-libpng -no-libjpeg -qt-harfbuzz -qt-freetype -qt-doubleconversion -no-zstd
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-tabletevent
)

host_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
qt_version=${host_version%%+*}
digest=$({
    printf '%s\n' "$host_version" "${configure_flags[@]}"
    cat "$root/cmake/mingw-w64-x86_64.cmake"
} | sha256sum | cut -c1-12)
prefix="$cache/qt-$qt_version-windows-x64-$digest"

if [ "${1:-}" = --print ]; then
    echo "$prefix"
    exit 0
fi
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
exec 9>"$cache/.lock"
if ! flock -n 9; then
    echo "windows-qt: waiting for another build of the Windows Qt to end" >&2
    flock 9
fi
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

started=$(date +%s)
say() { echo "windows-qt [$(($(date +%s) - started)) s]: $*" >&2; }
say "building Qt $qt_version for Windows into $prefix (25-40 minutes the first time)"

# The source comes through a private apt list, so the machine's own sources stay as they are.
work="$cache/work-$digest"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/src"
cat >"$work/apt/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
EOF
apt_options=(
    -o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$work/apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root
)
say "fetching Debian's qt6-base $host_version source"
apt-get "${apt_options[@]}" -q update >"$work/apt.log" 2>&1
(cd "$work/src" && { apt-get "${apt_options[@]}" -q source --download-only "qt6-base=$host_version" ||
    apt-get "${apt_options[@]}" -q source --download-only qt6-base; } >>"$work/apt.log" 2>&1)
# apt has checked the files against the archive's signed lists; dpkg-source's own check of the
# maintainer's signature needs a keyring the machine need not have.
(cd "$work/src" && dpkg-source --skip-patches -x ./*.dsc qt6-base >>"$work/apt.log" 2>&1)
source_dir="$work/src/qt6-base"
# Debian's security fixes; its other patches serve Debian's own Linux build.
while read -r patch; do
    case $patch in
        cve-* | CVE-*) patch -d "$source_dir" -p1 -s <"$source_dir/debian/patches/$patch" ;;
    esac
done < <(sed 's/[[:space:]]*#.*//; /^$/d' "$source_dir/debian/patches/series")

# qt.toolchain.cmake names the toolchain file by its full path: it lives inside the cached Qt.
mkdir -p "$prefix/toolchain"
cp "$root/cmake/mingw-w64-x86_64.cmake" "$prefix/toolchain/"

say "configuring"
mkdir -p "$work/build"
(cd "$work/build" && nice -n 19 "$source_dir/configure" -prefix "$prefix" -qt-host-path /usr \
    "${configure_flags[@]}" -- \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/toolchain/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >"$work/configure.log" 2>&1) || {
    tail -n 40 "$work/configure.log" >&2
    say "configure failed (whole output in $work/configure.log)"
    exit 1
}
say "building on $(nproc) cores at low priority"
nice -n 19 cmake --build "$work/build" --parallel "$(nproc)" >"$work/build.log" 2>&1 || {
    grep -B 5 -A 20 -m 3 'error' "$work/build.log" >&2 || tail -n 40 "$work/build.log" >&2
    say "build failed (whole output in $work/build.log)"
    exit 1
}
cmake --install "$work/build" >"$work/install.log" 2>&1
touch "$prefix/.complete"
rm -rf "$work"
say "done: $(du -sh "$prefix" | cut -f1) in $prefix"
echo "$prefix"
