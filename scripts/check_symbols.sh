#!/usr/bin/env bash
# The one-definition check: no strong symbol (functions, data, vtables and
# meta-objects that are not weak or inline) is defined in two of the
# project's static libraries. Two such definitions link only by luck: the
# linker takes the first library that holds the name, so one program may
# run the other library's code. Usage: scripts/check_symbols.sh [BUILD_DIR]
# (default build/); .ci/run calls it after the release build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

mapfile -t libraries < <(find "$build/src" -name 'libtq_*.a' | sort)
if ((${#libraries[@]} == 0)); then
  echo "symbol check: no libraries under $build/src (build first)"
  exit 1
fi

# One line per library and defined global symbol: "symbol library".
# Upper-case types other than weak (W, V), common (C) and unique (u) are
# strong definitions; 'u' and 'i' are GNU extensions that the linker merges.
listing=$(for lib in "${libraries[@]}"; do
  nm --defined-only --extern-only --format=posix "$lib" 2>/dev/null |
    awk -v lib="${lib##*/}" 'NF >= 2 && $2 ~ /^[TDBRSG]$/ { print $1, lib }'
done | sort -u)

duplicates=$(printf '%s\n' "$listing" | awk '
  { libs[$1] = ($1 in libs) ? libs[$1] " " $2 : $2; count[$1]++ }
  END { for (s in count) if (count[s] > 1) print s ": " libs[s] }' | sort)

if [ -n "$duplicates" ]; then
  echo "symbol check: strong symbols defined in more than one library:"
  printf '%s\n' "$duplicates" | while read -r symbol libs; do
    printf '  %s %s\n' "$(printf '%s' "${symbol%:}" | c++filt)" "$libs"
  done
  exit 1
fi
echo "symbol check passed (${#libraries[@]} libraries)"
