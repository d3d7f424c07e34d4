#!/usr/bin/env bash
# Sets everything up, builds every program and test in release mode with
# warnings as errors, and runs all tests; ends with CTest's summary.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release -DTQ_WERROR=ON >/dev/null
cmake --build --preset release
ctest --preset release
