#!/usr/bin/env bash
# Loads of files made of very many short lines, where the line index costs
# far more than the bytes:
#   150 million one-byte lines (300 MB)     want: loaded in < 3 s, peak < 1.6 GB
#   537 million empty lines (too many)      want: refused in < 3 s, peak < 1.6 GB
# Each load runs RUNS times (default 3) after a warm-up; the median wall time
# and the largest peak RSS count. Prints one line per file and "ok" or "SLOW"
# / "BIG" against the goals.
#
# usage: bench/compare_many_lines.sh
#   TQBENCH names the tqbench program (default: the release build's, see
#   common.sh).
set -euo pipefail

runs="${RUNS:-3}"
source "$(dirname "$0")/common.sh"

python3 - "$work" <<'PY'
import sys
folder = sys.argv[1]
with open(folder + "/short-lines.txt", "wb") as f:
    for _ in range(150):
        f.write(b"a\n" * 1_000_000)
with open(folder + "/too-many-lines.txt", "wb") as f:
    for _ in range(537):
        f.write(b"\n" * 1_000_000)
PY

# measure NAME FILE WANT_STATUS
measure() {
    local name=$1 file=$2 want=$3 times=() peak=0 i start end kb out
    cat "$file" > /dev/null
    "$tqbench" load "$file" > /dev/null 2>&1 || true
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$work/rss" "$tqbench" load "$file" > "$work/out" 2>&1 || true
        end=$(date +%s%N)
        out=$(head -n 1 "$work/out")
        if [[ "$out" != status=$want* ]]; then
            echo "$name: unexpected result: $out" >&2
            exit 1
        fi
        times+=($(((end - start) / 1000)))
        kb=$(tail -n 1 "$work/rss")
        ((kb > peak)) && peak=$kb
    done
    local median seconds verdict=ok
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    seconds=$(awk -v us="$median" 'BEGIN { printf "%.2f", us / 1e6 }')
    awk -v s="$seconds" 'BEGIN { exit !(s >= 3) }' && verdict=SLOW
    ((peak >= 1600 * 1024)) && verdict="$verdict BIG"
    printf '%-16s %s  seconds=%s  peak=%d MB  %s\n' "$name" "$out" "$seconds" $((peak / 1024)) \
        "$verdict"
}

measure short-lines "$work/short-lines.txt" 0
measure too-many-lines "$work/too-many-lines.txt" 10
