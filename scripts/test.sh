#!/usr/bin/env bash
# Installs what is missing, builds, runs the whole suite, runs it again under AddressSanitizer
# and UndefinedBehaviorSanitizer, runs the thread tests under ThreadSanitizer, and checks the
# formatting. Exits non-zero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
uav_install_missing

jobs=${UAV_JOBS:-2}
strict=OFF
[ -n "${CI:-}" ] && strict=ON

# Every test gets its own X server number; GL tests render through Mesa's llvmpipe.
run_suite() {
    local build=$1
    shift
    xvfb-run -a -s "-screen 0 1600x1200x24" \
        ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 "$@"
}

configure_and_build() {
    local build=$1
    shift
    cmake -S . -B "$build" -DUAV_WARNINGS_AS_ERRORS=$strict "$@"
    cmake --build "$build" -j "$jobs"
}

echo "== build and test"
configure_and_build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
run_suite build/release

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
configure_and_build build/asan -DCMAKE_BUILD_TYPE=Debug -DUAV_SANITIZE=address,undefined
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0 \
    run_suite build/asan -LE gl
# Mesa's software renderer leaves allocations of its JIT behind in a module that is unloaded
# before the leak report, so they cannot be suppressed by name: the GL tests run without the
# leak check, with every other check of AddressSanitizer on.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 run_suite build/asan -L gl

echo "== ThreadSanitizer"
scripts/tsan.sh

echo "== formatting"
git ls-files -co --exclude-standard '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "All checks passed."
