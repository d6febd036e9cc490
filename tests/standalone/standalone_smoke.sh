#!/usr/bin/env bash
# Smoke test of the standalone program on a machine without a sound card: it shows its window and
# quits cleanly when asked. A closed window also leaves the shell's settings file with the
# plug-in's state behind.
# Usage: standalone_smoke.sh <program> <smoke driver> close|interrupt
set -euo pipefail

program="$1"
driver="$2"
how="$3"

# A private home keeps the settings file away from the user's own; JACK must not start a server.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT

HOME="$home" XDG_CONFIG_HOME="$home/.config" JACK_NO_START_SERVER=1 \
    "$driver" "$program" "NOLT MIVRA" "$how"

if [ "$how" = close ]; then
    settings="$(find "$home" -name '*.settings' | head -n 1)"
    if [ -z "$settings" ] || ! grep -q "filterState" "$settings"; then
        echo "FAIL: no settings file with the plug-in's state after closing the window"
        find "$home" -type f
        exit 1
    fi
fi
