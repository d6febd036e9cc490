#!/usr/bin/env bash
# Installs what is needed, builds the VST3 and the standalone program, and starts the latter.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
bash scripts/build.sh NoltMivra_VST3 NoltMivra_Standalone

build_dir="${MIVRA_BUILD_DIR:-build}"
echo "VST3: $build_dir/NoltMivra_artefacts/Release/VST3/NOLT MIVRA.vst3"
exec "$build_dir/NoltMivra_artefacts/Release/Standalone/NOLT MIVRA"
