#!/usr/bin/env bash
# Times a multiple replace of many pairs over a one-line document
# (tqbench pairs) for 2,000 to 200,000 pairs and prints the seconds per
# thousand pairs: the cost must grow linearly with the number of pairs
# (want the per-thousand figure about constant and 200,000 pairs < 1 s).
#
# usage: bench/compare_pairs.sh [BYTES]   (the line's length, default 4000)
#   TQBENCH names the tqbench program (default: build/bin/tqbench).
set -euo pipefail

runs="${RUNS:-3}"
source "$(dirname "$0")/common.sh"
bytes="${1:-4000}"

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

printf '%-10s %9s %14s\n' pairs seconds "s per 1000"
for n in 2000 5000 20000 50000 200000; do
    times=()
    for ((i = 0; i < runs; i++)); do
        times+=("$("$tqbench" pairs "$n" "$bytes" | sed -n 's/.*seconds=\([0-9.]*\).*/\1/p')")
    done
    s=$(printf '%s\n' "${times[@]}" | median)
    printf '%-10s %9s %14s\n' "$n" "$s" "$(awk -v s="$s" -v n="$n" 'BEGIN { printf "%.4f", s * 1000 / n }')"
done
