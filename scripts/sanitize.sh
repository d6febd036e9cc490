#!/usr/bin/env bash
# Builds and runs the test suite and the host test (the built VST3 loaded through JUCE's VST3
# hosting, its window opened and closed while audio runs) under AddressSanitizer with
# UndefinedBehaviorSanitizer, our code and its JUCE in JUCE's debug configuration (its checks and
# assertions on: in the suite an assertion fails the test that meets it; the plug-in the host test
# loads prints its own), then the cross-thread test (audio thread processing while another thread
# reads the snapshot as the editor does) under ThreadSanitizer. Each has its own build folder:
# build-asan, build-tsan.
# MIVRA_JOBS limits the parallel compile jobs.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -n "${MIVRA_JOBS:-}" ]; then
    export CMAKE_BUILD_PARALLEL_LEVEL="$MIVRA_JOBS"
fi
# -O1 with line tables only (the sanitizer option adds -g1): the usual level for sanitizers, and
# it keeps these builds quick. JUCE adds no flags of its own for this build type.
export MIVRA_BUILD_TYPE=RelWithDebInfo
common_args="-DMIVRA_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1"
xvfb=(xvfb-run -a -s "-screen 0 1280x1024x24")

echo "== AddressSanitizer + UndefinedBehaviorSanitizer, JUCE's assertions on: the whole suite and the host test"
MIVRA_BUILD_DIR=build-asan MIVRA_CMAKE_ARGS="$common_args -DMIVRA_SANITIZE=address,undefined -DMIVRA_JUCE_ASSERTIONS=ON" \
    bash scripts/build.sh mivra_tests mivra_host_tests
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
"${xvfb[@]}" build-asan/tests/mivra_tests
# LeakSanitizer's scan of thread-local storage crashes on the dynamic thread-local storage of the
# plug-in module the host test opens with dlopen (GCC 12's runtime on Debian 12's glibc, seen with
# JUCE's debug configuration), so the host test's leak check leaves thread-local storage out.
LSAN_OPTIONS="$LSAN_OPTIONS:use_tls=0" \
    "${xvfb[@]}" "build-asan/tests/host/mivra_host_tests_artefacts/$MIVRA_BUILD_TYPE/mivra_host_tests"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS

echo "== ThreadSanitizer: the cross-thread test"
MIVRA_BUILD_DIR=build-tsan MIVRA_CMAKE_ARGS="$common_args -DMIVRA_SANITIZE=thread" \
    bash scripts/build.sh mivra_tests
TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1" \
    "${xvfb[@]}" build-tsan/tests/mivra_tests --gtest_filter='CrossThread.*'

echo "Sanitizer runs clean."
