#!/usr/bin/env bash
# Builds the program with its tests and runs every test headless with CTest.
set -euo pipefail
cd "$(dirname "$0")"

./tools/install_packages.sh --tests
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCONTEST_BUILD_TESTS=ON
cmake --build build/test -j "$(nproc)"

cd build/test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)" </dev/null
