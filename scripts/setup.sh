#!/usr/bin/env bash
# Installs what Tarquel needs on Debian 12 and is not there yet; uses sudo
# when not run as root.
#   scripts/setup.sh run    building and running the editor (scripts/run.sh)
#   scripts/setup.sh test   that and everything the tests, the checks, the
#                           sanitizer and fuzz builds and the package check
#                           need (scripts/test.sh, .ci/run)
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev libxcb1-dev
  libpcre2-dev
  fonts-dejavu-core fonts-pc fonts-liberation2
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format lld
  xvfb xauth xdotool poppler-utils desktop-file-utils
  dpkg-dev lintian file
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "Aufruf: scripts/setup.sh run|test" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
