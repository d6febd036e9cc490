#!/usr/bin/env bash
# Cross-builds the Windows x64 deliverables "NOLT MIVRA.vst3" and "NOLT MIVRA.exe" with Debian's
# mingw-w64 compilers into build-windows/ (or $MIVRA_WINDOWS_BUILD_DIR), installing what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${MIVRA_WINDOWS_BUILD_DIR:-build-windows}"
juce_dir="${MIVRA_JUCE_DIR:-/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5}"

bash scripts/setup.sh --windows
bash scripts/build-windows-deps.sh "$build_dir/deps"

# Debian's JUCE package sits in the build machine's multiarch folder, which find_package skips
# when cross compiling; its juceaide is a build-machine program and is used as it is.
cmake -S . -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MingwW64Toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release \
    -DMIVRA_WINDOWS_DEPS_PREFIX="$(cd "$build_dir/deps/prefix" && pwd)" \
    -DJUCE_DIR="$juce_dir" \
    -DMIVRA_BUILD_TESTS=OFF \
    -DMIVRA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" --target NoltMivra_VST3 NoltMivra_Standalone

artefacts="$build_dir/NoltMivra_artefacts/Release"
echo "VST3:       $artefacts/VST3/NOLT MIVRA.vst3"
echo "Standalone: $artefacts/Standalone/NOLT MIVRA.exe"
