#!/usr/bin/env bash
# Installs whatever Pitvault needs to build and test that this Debian or Ubuntu machine lacks.
set -euo pipefail

packages=(
    build-essential cmake
    qt6-base-dev libgl-dev
    nlohmann-json3-dev libssl-dev
    libgtest-dev googletest libbenchmark-dev
    appstream desktop-file-utils lintian  # the checks of the desktop entry, its metadata and the package
    clang libclang-rt-14-dev  # the fuzz targets
    g++-mingw-w64-x86-64-posix wine wine64  # the Windows build and its tests, run under Wine
    dpkg-dev ninja-build patch xz-utils  # the Windows Qt, built from Debian's source of the host's Qt
    fonts-dejavu-core  # the font of the Windows widget tests
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
