#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the GUI tests need. Safe to run again.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache git
    juce-modules-source juce-tools
    libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
    libx11-dev libxcomposite-dev libxcursor-dev libxext-dev libxinerama-dev libxrandr-dev libxrender-dev
    libgl-dev zlib1g-dev libpng-dev libjpeg-dev
    libfftw3-dev
    fonts-manrope
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    clang-format
)
# --windows: the mingw-w64 cross compilers, mingw's zlib, Wine, screenshot and window tools, dpkg-dev
# for unpacking Debian's source packages (scripts/build-windows.sh, scripts/check-windows.sh).
if [ "${1:-}" = "--windows" ]; then
    packages+=(
        mingw-w64 gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev
        dpkg-dev wine wine64 imagemagick x11-utils
    )
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
