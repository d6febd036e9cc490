#!/usr/bin/env bash
# Times real forward transforms under Wine: JUCE's built-in FFT engine against FFTW (cross-built by
# scripts/build-windows-deps.sh) planned in place as JUCE plans it and out of place as the
# analyzer does. Needs a finished scripts/build-windows.sh run (for the libraries).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="$(cd "${MIVRA_WINDOWS_BUILD_DIR:-build-windows}" && pwd)"
prefix="$build_dir/deps/prefix"
work="$build_dir/fft-timing"
modules=/usr/share/juce/modules
mkdir -p "$work"
bash scripts/build-windows-deps.sh "$build_dir/deps"

cxx=(x86_64-w64-mingw32-g++-posix -std=c++17 -O3 -DNDEBUG=1 -I"$modules" -I"$prefix/include"
     -DJUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 -DJUCE_STANDALONE_APPLICATION=1
     -DJUCE_USE_FLAC=0 -DJUCE_USE_OGGVORBIS=0 -DJUCE_USE_MP3AUDIOFORMAT=0 -DJUCE_USE_WINDOWS_MEDIA_FORMAT=0)
for m in juce_core juce_audio_basics juce_audio_formats juce_dsp; do
    [ -f "$work/$m.o" ] || "${cxx[@]}" -w -c "$modules/$m/$m.cpp" -o "$work/$m.o" &
done
wait
"${cxx[@]}" tests/windows/FftEngineTiming.cpp "$work"/juce_*.o -L"$prefix/lib" -static -lfftw3f -lz \
    -lwinmm -lws2_32 -lwininet -lversion -lshlwapi -lole32 -loleaut32 -luuid -lrpcrt4 -limm32 -lcomdlg32 \
    -o "$work/FftEngineTiming.exe"

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=d;mshtml=d"
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT
/usr/lib/wine/wine64 wineboot -i </dev/null >/dev/null 2>&1
/usr/lib/wine/wine64 "$work/FftEngineTiming.exe" </dev/null | tr -d '\r'
