#!/usr/bin/env bash
# The package check: builds the Debian package (build preset "package", from
# the release build tree that scripts/test.sh builds, so nothing is compiled
# twice), runs
# lintian on it and fails on any error and on any warning that
# docs/install.md does not explain, and validates every desktop entry the
# package holds. .ci/run calls it.
set -euo pipefail
cd "$(dirname "$0")/.."

# The warnings docs/install.md gives a reason for.
allowed='^W: tarqul: maintscript-calls-ldconfig \[(postinst|postrm)\]$'

cmake --preset release >/dev/null
cmake --build --preset package
deb=$(ls build/tarqul_*.deb)
symbols=$(ls build/tarqul_*-debug.tar.xz 2>/dev/null || true)
[ -n "$symbols" ] || { echo "package check: no debug symbols beside $deb"; exit 1; }
debugFiles=$(tar -tJf "$symbols" | grep -c '^usr/lib/debug/.build-id/.*\.debug$' || true)
((debugFiles >= 3)) || { echo "package check: $symbols holds $debugFiles debug files"; exit 1; }

report=$(lintian "$deb" 2>/dev/null || true)
printf '%s\n' "$report"
unexplained=$(printf '%s\n' "$report" | grep -E '^[EW]: ' | grep -Ev "$allowed" || true)
if [ -n "$unexplained" ]; then
  echo "package check: lintian errors or unexplained warnings:"
  printf '%s\n' "$unexplained"
  exit 1
fi

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
find "$unpacked" -name '*.desktop' -print0 | xargs -0 -r desktop-file-validate
if file "$unpacked"/usr/lib/tarqul/* | grep -q 'not stripped'; then
  echo "package check: unstripped binaries"
  exit 1
fi
echo "package check passed: $deb"
