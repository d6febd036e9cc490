#!/usr/bin/env bash
# The whole set-up, build and test run on a fresh Debian 12 machine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh

build_dir="${MIVRA_BUILD_DIR:-build}"
# JUCE's GUI classes need an X display; Xvfb gives the tests a virtual one.
xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"

# MIVRA_WINDOWS=1: also cross-build the Windows deliverables and start them under Wine.
if [ "${MIVRA_WINDOWS:-0}" = 1 ]; then
    bash scripts/test-windows.sh
fi
