#!/usr/bin/env bash
# Sets everything up, builds Tarquel in release mode and starts it; an
# optional file name (and switches) are passed on to the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target tarqul
exec build/bin/tarqul "$@"
