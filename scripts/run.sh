#!/usr/bin/env bash
# Installs what building and running Tarquel needs, builds the editor in
# release mode and starts it; an optional file name (and switches) are passed
# on to the editor. Configures the build tree exactly as scripts/test.sh
# does, so that running one after the other rebuilds nothing twice.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
cmake --preset release -DTQ_WERROR=ON >/dev/null
cmake --build --preset release --target tarqul
exec build/bin/tarqul "$@"
