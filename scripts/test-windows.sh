#!/usr/bin/env bash
# Cross-builds the Windows x64 deliverables and starts them under Wine (see build-windows.sh and
# check-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh
bash scripts/check-windows.sh
