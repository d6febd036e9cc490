#!/usr/bin/env bash
# Configures and builds into build/ (or $MIVRA_BUILD_DIR). Extra arguments name the targets.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${MIVRA_BUILD_DIR:-build}"
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="${MIVRA_BUILD_TYPE:-Release}" ${MIVRA_CMAKE_ARGS:-} >/dev/null
if [ "$#" -gt 0 ]; then
    cmake --build "$build_dir" --target "$@"
else
    cmake --build "$build_dir"
fi
