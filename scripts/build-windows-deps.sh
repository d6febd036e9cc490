#!/usr/bin/env bash
# Builds the static Windows x64 libraries that Debian ships no mingw package of (libjpeg-turbo,
# libpng, FFTW in single precision) from Debian's own source packages, into DEPS_DIR/prefix.
# Runs once per DEPS_DIR: a stamp file that names the compiler and this script keeps the result
# until one of them changes.
# Usage: scripts/build-windows-deps.sh DEPS_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

deps_dir="$(mkdir -p "$1" && cd "$1" && pwd)"
prefix="$deps_dir/prefix"
apt_dir="$deps_dir/apt"
src_dir="$deps_dir/src"
toolchain="$root/cmake/MingwW64Toolchain.cmake"
jobs="${MIVRA_JOBS:-$(nproc)}"

# A private apt configuration that knows the deb-src entries of the system's own Debian suites;
# the system's apt sources and lists stay untouched.
write_private_sources() {
    local codename
    codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    : > "$apt_dir/sources.list"
    # deb822 files: keep the stanzas of this release's suites, as source entries.
    { cat /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } | awk -v cn="$codename" '
        function flush() { if (st != "" && keep && enabled) printf "%s\n", st; st = ""; keep = 0; enabled = 1 }
        BEGIN { enabled = 1 }
        /^[[:space:]]*$/ { flush(); next }
        /^#/ { next }
        /^Types:/ { st = st "Types: deb-src\n"; next }
        /^Enabled:[[:space:]]*no/ { enabled = 0 }
        /^Suites:/ {
            n = split($0, f, /[[:space:]]+/); s = ""
            for (i = 2; i <= n; i++) if (f[i] ~ ("^" cn "(-|$)")) s = s " " f[i]
            if (s != "") { keep = 1; st = st "Suites:" s "\n" }
            next
        }
        { st = st $0 "\n" }
        END { flush() }' > "$apt_dir/sources.list.d/system.sources"
    # One-line files: "deb [options] URI SUITE COMPONENTS..." of this release become "deb-src".
    { cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true; } | awk -v cn="$codename" '
        $1 == "deb" {
            i = 2; if ($2 ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            if ($(i + 1) ~ ("^" cn "(-|$)")) { sub(/^deb/, "deb-src"); print }
        }' > "$apt_dir/sources.list"
}

private_apt() {
    local tool="$1" sandbox=()
    shift
    [ "$(id -u)" -ne 0 ] || sandbox=(-o APT::Sandbox::User=root)
    "$tool" "${sandbox[@]}" \
        -o Dir::Etc::SourceList="$apt_dir/sources.list" \
        -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
        -o Dir::State::Lists="$apt_dir/lists" \
        -o Dir::Cache="$apt_dir/cache" \
        "$@"
}

# The compiler and this script are the cache key (delete DEPS_DIR to pick up a newer Debian
# source version).
key="$(x86_64-w64-mingw32-gcc-posix --version | head -n 1);$(sha1sum "$0" | cut -c1-12)"
up_to_date() { [ -f "$prefix/$1" ] && [ "$(head -n 1 "$prefix/$1")" = "$key" ]; }

# Fetches the newest version of each named source package whose files the archive still serves
# (an index may list a version that a mirror no longer holds); appends "name=version" to fetched.
fetched=()
apt_ready=
fetch_sources() {
    if [ -z "$apt_ready" ]; then
        write_private_sources
        private_apt apt-get update -qq >/dev/null
        apt_ready=1
    fi
    local p v ok
    for p in "$@"; do
        ok=
        for v in $(private_apt apt-cache showsrc "$p" 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -rV); do
            if (cd "$src_dir" && private_apt apt-get source -qq "$p=$v" >/dev/null 2>&1); then
                fetched+=("$p=$v"); ok=1; break
            fi
        done
        [ -n "$ok" ] || { echo "could not fetch the source package $p" >&2; exit 1; }
    done
}

cross_cmake() {
    local name="$1"; shift
    local dir
    dir="$(find "$src_dir" -maxdepth 1 -type d -name "$name-*" | head -n 1)"
    cmake -S "$dir" -B "$dir/build-win" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
        -Wno-dev "$@" >/dev/null
    cmake --build "$dir/build-win" -j "$jobs" >/dev/null
    cmake --install "$dir/build-win" >/dev/null
    echo "$dir"
}

if up_to_date .stamp; then
    echo "Windows libraries up to date in $prefix"
else
    rm -rf "$prefix" "$src_dir"
    mkdir -p "$prefix" "$src_dir"
    fetch_sources libjpeg-turbo libpng1.6 fftw3

    # libjpeg-turbo: the portable C code only (its SIMD parts need NASM). JUCE also includes the
    # internal header jpegint.h, and on mingw expects jconfig.h to declare "boolean" (windows.h has
    # already declared its own, so jmorecfg.h skips it inside JUCE's namespace).
    jpeg_dir="$(cross_cmake libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF)"
    cp "$jpeg_dir/jpegint.h" "$prefix/include/"
    printf '\n#ifndef JCONFIG_DECLARES_BOOLEAN\n#define JCONFIG_DECLARES_BOOLEAN\ntypedef unsigned char boolean;\n#endif\n' >> "$prefix/include/jconfig.h"

    # libpng against mingw's static zlib.
    cross_cmake libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include \
        -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a >/dev/null

    # FFTW, single precision, with its SSE2 code (AVX code would need a 32-byte aligned stack,
    # which mingw's compiler does not keep); FFTW's own aligned allocator, as mingw has no memalign.
    cross_cmake fftw3 -DBUILD_SHARED_LIBS=OFF -DBUILD_TESTS=OFF -DENABLE_FLOAT=ON -DENABLE_SSE=ON \
        -DENABLE_SSE2=ON -DDISABLE_FORTRAN=ON -DCMAKE_C_FLAGS=-DWITH_OUR_MALLOC >/dev/null

    printf '%s\n' "$key" "${fetched[@]}" > "$prefix/.stamp"
    echo "Windows libraries built in $prefix"
fi
