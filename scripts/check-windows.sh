#!/usr/bin/env bash
# Starts the Windows deliverables built by scripts/build-windows.sh under Wine, in a fresh Wine
# prefix and a virtual display of its own:
#  - "NOLT MIVRA.vst3" is loaded by a small host-like program (tests/windows/Vst3FactoryCheck.cpp,
#    cross-built with the same compiler) that checks the module's exports and factory;
#  - "NOLT MIVRA.exe" must open its window; a screenshot of it must show the editor, not a blank
#    or JUCE's generic editor.
# Everything it starts it ends again (Xvfb by its process id, Wine through this prefix's server).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

build_dir="$(cd "${MIVRA_WINDOWS_BUILD_DIR:-build-windows}" && pwd)"
artefacts="$build_dir/NoltMivra_artefacts/Release"
exe="$artefacts/Standalone/NOLT MIVRA.exe"
vst3="$artefacts/VST3/NOLT MIVRA.vst3/Contents/x86_64-win/NOLT MIVRA.vst3"
vst3_sdk="${MIVRA_VST3_SDK:-/usr/share/juce/modules/juce_audio_processors/format_types/VST3_SDK}"
for f in "$exe" "$vst3"; do
    [ -f "$f" ] || { echo "missing $f: run scripts/build-windows.sh first" >&2; exit 1; }
done

work="$build_dir/wine-check"
rm -rf "$work"
mkdir -p "$work"

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=d;mshtml=d"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
xvfb_pid=
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
pass() { echo "ok   $*"; }

# A Windows path for a file of this machine (Wine maps drive Z: to the root folder).
winpath() { printf 'Z:%s' "$(realpath "$1" | tr / '\\')"; }

# 1. The VST3 module as a host sees it.
x86_64-w64-mingw32-g++-posix -std=c++17 -O1 -Wall -Wextra -Werror -static -I"$vst3_sdk" \
    tests/windows/Vst3FactoryCheck.cpp -o "$work/Vst3FactoryCheck.exe"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"

timeout 180 "$wine" wineboot -i </dev/null >"$work/wineboot.log" 2>&1 || fail "wineboot could not set up the Wine prefix"
if timeout 120 "$wine" "$work/Vst3FactoryCheck.exe" "$(winpath "$vst3")" </dev/null >"$work/vst3.log" 2>&1; then
    pass "the VST3 module loads under Wine and its factory answers as expected"
else
    fail "the VST3 module check under Wine:"
fi
sed 's/^/     /' "$work/vst3.log" | tr -d '\r'

# 2. The standalone program opens its window.
"$wine" "$(winpath "$exe")" </dev/null >"$work/standalone.log" 2>&1 &
app_pid=$!
disown "$app_pid"
# The top-level window's geometry once it is mapped at a real size that holds for two polls in a
# row (it starts as 1 x 1 and is resized while the program sets up).
window_geometry() {
    xwininfo -root -tree 2>/dev/null | awk '/"NOLT MIVRA": \("nolt mivra.exe"/ {
        split($(NF - 1), g, /[x+]/); if (g[1] >= 200 && g[2] >= 150) { print $(NF - 1); exit } }'
}
geometry=
previous=
for _ in $(seq 60); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 1
    geometry="$(window_geometry)"
    [ -n "$geometry" ] && [ "$geometry" = "$previous" ] && break
    previous="$geometry"
    geometry=
done
if [ -z "$geometry" ]; then
    fail "the standalone program opened no window named \"NOLT MIVRA\" within 60 s"
else
    sleep 3 # let it paint its first frames
    now="$(window_geometry)"
    [ -z "$now" ] || geometry="$now"
    import -window root -crop "$geometry" +repage "$work/window.png"
    kill -0 "$app_pid" 2>/dev/null && pass "the standalone program runs, window $geometry" \
        || fail "the standalone program ended after opening its window"

    # The window must show the editor: its 750 x 420 canvas, mostly in the canvas colour (kBg),
    # with the editor's accent colour on its marks (the product word, the knobs' arcs).
    read -r width height colours <<<"$(identify -format '%w %h %k' "$work/window.png")"
    count() { # the window's pixels within a small distance of colour $1
        local off
        off="$(compare -metric AE -fuzz 3% "$work/window.png" -size "${width}x${height}" "xc:$1" null: 2>&1 || true)"
        echo $(( width * height - ${off%%.*} ))
    }
    canvas=$(( $(count '#0e0d0c') * 100 / (width * height) ))
    accent="$(count '#66dfba')"
    echo "     window ${width}x${height}, $colours colours, canvas colour on ${canvas}%, accent colour on $accent pixels"
    [ "$colours" -ge 16 ] && pass "the window is not blank" || fail "the window is blank ($colours colours)"
    if [ "$width" -ge 750 ] && [ "$height" -ge 420 ] && [ "$canvas" -ge 20 ] && [ "$accent" -ge 20 ]; then
        pass "the window shows the editor's canvas"
    else
        fail "the window does not show the editor's 750 x 420 canvas"
    fi
fi
echo "     screenshot: $work/window.png"

if [ "$failures" -ne 0 ]; then
    echo "Windows checks under Wine: $failures failed"
    exit 1
fi
echo "Windows checks under Wine: all passed"
