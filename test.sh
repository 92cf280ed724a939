#!/usr/bin/env bash
# Installs what is missing, builds Debug with sanitizers into build-test/ and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
jobs=$(nproc)
# TOWN_WERROR=ON (as CI sets it) makes every compiler warning an error.
# TOWN_TEST_SET=no-sweeps (as CI sets it, which runs the sweeps on the Release build) leaves out
# the sweeps and the roaming monkeys.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DTOWN_SANITIZE=ON -DTOWN_BENCH=OFF \
  -DTOWN_WERROR="${TOWN_WERROR:-OFF}" -DTOWN_TEST_SET="${TOWN_TEST_SET:-all}" >/dev/null
cmake --build build-test -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-test --output-on-failure -j "$jobs" --timeout 300
