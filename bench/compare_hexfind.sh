#!/usr/bin/env bash
# The hex editor's chunked file search and its memory, side by side with
# well-known tools in one run, warm cache, printed as ratios:
#   tqbench hexfind (forwards)  vs  cat FILE > /dev/null     (want <= 3x)
#   tqbench hexfind (forwards)  vs  rg -c -a PATTERN FILE    (want <= 1.5x)
#   tqbench hexfind backwards   vs  forwards                 (want <= 2x)
#   throughput forwards                                      (want >= 4 GB/s)
#   hit count                   ==  grep -c -a (one hit per line)
#   tqbench hexopen on a 4 GiB sparse file: first screen and jump (want < 10 ms),
#   resident memory (want < 64 MB)
# Each timed command runs RUNS times (default 5) after a warm-up; the median counts.
#
# usage: bench/compare_hexfind.sh [FILE [PATTERN]]
#   FILE defaults to a 4 GiB text file made by bench/gen_hex.py with the
#   10-byte PATTERN "Kuckuck42!" about 1000 times. TQBENCH names tqbench.
set -euo pipefail

runs="${RUNS:-5}"
source "$(dirname "$0")/common.sh"

file="${1:-}"
pattern="${2:-Kuckuck42!}"
if [[ -z "$file" ]]; then
    file="$work/text4g.txt"
    python3 "$here/gen_hex.py" "$file" 4096 4 "$pattern"
fi
size=$(stat -c %s "$file")
cat "$file" > /dev/null

# median_of NAME CMD...: the median wall seconds of $runs runs into seconds_NAME.
median_of() {
    local name=$1
    shift
    local times=() i start end
    "$@" > /dev/null 2>&1 || true
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" > "$work/out" 2>&1
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    local sorted
    sorted=$(printf '%s\n' "${times[@]}" | sort -n)
    local mid=$(((runs + 1) / 2))
    printf -v "seconds_$name" '%s' "$(echo "$sorted" | sed -n "${mid}p" | awk '{printf "%.4f", $1 / 1e6}')"
}

median_of cat sh -c "cat '$file' > /dev/null"
median_of rg rg -c -a "$pattern" "$file"
median_of fwd "$tqbench" hexfind "$file" "$pattern" --case
median_of bwd "$tqbench" hexfind "$file" "$pattern" --case --backwards
hits=$("$tqbench" hexfind "$file" "$pattern" --case | sed -n 's/.*hits=\([0-9]*\).*/\1/p')
grep_count=$(grep -c -a -F "$pattern" "$file" || true)

sparse="$work/sparse4g.bin"
truncate -s 4G "$sparse"
open=$("$tqbench" hexopen "$sparse")

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
echo "file: $file ($size bytes), pattern: $pattern"
echo "hexfind forwards      ${seconds_fwd} s  ($(awk -v s="$size" -v t="$seconds_fwd" 'BEGIN { printf "%.2f", s / t / 1e9 }') GB/s)"
echo "hexfind backwards     ${seconds_bwd} s"
echo "cat > /dev/null       ${seconds_cat} s"
echo "rg -c -a              ${seconds_rg} s"
echo "ratio fwd/cat         $(ratio "$seconds_fwd" "$seconds_cat")  (want <= 3)"
echo "ratio fwd/rg          $(ratio "$seconds_fwd" "$seconds_rg")  (want <= 1.5)"
echo "ratio bwd/fwd         $(ratio "$seconds_bwd" "$seconds_fwd")  (want <= 2)"
echo "hits                  $hits  (grep -c -a: $grep_count)"
echo "hex window, 4 GiB sparse file: $open  (want < 10 ms each, rss < 65536 kB)"
