#!/usr/bin/env bash
# Times the first look into a large help file, as the first Ctrl+F1 does it:
# reading and indexing a valid help file of 15 MB (just under the 16 MB
# limit, some 47 000 topics and 190 000 keywords), one keyword lookup, the
# whole keyword list and the contents. Goal: under 1 s in all, so that the
# editor does not freeze; the viewer's lists add a few tenths of a second.
#
# usage: bench/compare_help.sh [FILE]
#   FILE defaults to the file of bench/gen_help.py. TQBENCH names the tqbench
#   program (default: build/bin/tqbench, else the first build*/bin/tqbench).
set -euo pipefail

source "$(dirname "$0")/common.sh"

file="${1:-}"
if [[ -z "$file" ]]; then
    file="$work/help15.tqh"
    python3 "$here/gen_help.py" "$file" 15
fi
result="$("$tqbench" help "$file" Funktion)"
echo "$result"
seconds="$(sed -n 's/.* seconds=\([0-9.]*\).*/\1/p' <<<"$result")"
if awk -v s="$seconds" 'BEGIN { exit !(s < 1.0) }'; then
    echo "ok: ${seconds} s (goal: under 1 s)"
else
    echo "SLOW: ${seconds} s (goal: under 1 s)"
    exit 1
fi
