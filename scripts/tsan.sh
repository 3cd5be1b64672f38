#!/usr/bin/env bash
# Builds with ThreadSanitizer and runs the tests in which the worker and the GUI thread share
# the state record (CTest label "threads").
#
# Qt, Mesa and X are not built with ThreadSanitizer, so their own synchronisation (Qt's futex
# mutexes, its event queue, QThread::wait) is invisible to it. Calls made from inside those
# libraries are therefore ignored (ignore_noninstrumented_modules), and races of plain accesses
# against atomics are not reported (report_atomic_races=0): the worker's running flag is the
# only atomic, and the last read of it by a finished thread cannot be ordered before the
# window's teardown through anything ThreadSanitizer sees. Every access of the project's own
# code to the state record is checked in full.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
uav_install_missing

strict=OFF
[ -n "${CI:-}" ] && strict=ON
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DUAV_SANITIZE=thread -DUAV_WARNINGS_AS_ERRORS=$strict
cmake --build build/tsan -j "${UAV_JOBS:-2}"
TSAN_OPTIONS="halt_on_error=1 ignore_noninstrumented_modules=1 report_atomic_races=0" \
    xvfb-run -a -s "-screen 0 1600x1200x24" \
    ctest --test-dir build/tsan --output-on-failure -L threads --timeout 600
