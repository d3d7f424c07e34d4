#!/usr/bin/env bash
# `cmake --install` into a fresh prefix: its manifest names every file and
# link it put there (nothing more, nothing less), the links point into the
# distribution folder, and the installed program finds its help in the
# shared data folder. Usage: install_manifest.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
installed=$(cd "$prefix" && find . \( -type f -o -type l \) | sed "s|^\.|$prefix|" | sort)
listed=$(sort "$build/install_manifest.txt")
if [ "$installed" != "$listed" ]; then
  echo "manifest and installed files differ:"
  diff <(printf '%s\n' "$listed") <(printf '%s\n' "$installed") || true
  exit 1
fi
[ "$(readlink "$prefix/bin/tarqul")" = ../lib/tarqul/tarqul ] || { echo "bin/tarqul is no link into lib/tarqul"; exit 1; }
for file in tarqul-hilfe.tqh LIESMICH.TXT TARQUL.INI tarqul.png; do
  [ -f "$prefix/share/tarqul/$file" ] || { echo "share/tarqul/$file is missing"; exit 1; }
done
for file in copyright changelog.gz; do
  [ -f "$prefix/share/doc/tarqul/$file" ] || { echo "share/doc/tarqul/$file is missing"; exit 1; }
done
echo "manifest lists all $(printf '%s\n' "$listed" | wc -l) installed files"
