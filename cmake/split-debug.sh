#!/bin/sh
# split-debug.sh OUT.tar.xz ELF...: the debug information of each file, as
# usr/lib/debug/.build-id/XX/REST.debug (where debuggers look for the
# stripped binaries of the package), in one archive.
set -eu
out=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in "$@"; do
  id=$(readelf -n "$file" | sed -n 's/.*Build ID: \([0-9a-f]*\).*/\1/p')
  if [ -z "$id" ]; then
    echo "split-debug.sh: $file has no build id" >&2
    exit 1
  fi
  folder="$work/usr/lib/debug/.build-id/$(printf '%s' "$id" | cut -c1-2)"
  mkdir -p "$folder"
  objcopy --only-keep-debug --compress-debug-sections "$file" "$folder/$(printf '%s' "$id" | cut -c3-).debug"
done
tar -C "$work" --owner=0 --group=0 --sort=name -cJf "$out" usr
