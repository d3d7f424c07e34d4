#!/usr/bin/env bash
# Installs what building and testing Tarquel needs, builds every program and
# test in release mode with warnings as errors, and runs all tests, as many at
# a time as there are cores; ends with CTest's summary. Same build tree and
# flags as scripts/run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
cmake --preset release -DTQ_WERROR=ON >/dev/null
cmake --build --preset release
ctest --preset release -j "$(nproc)"
