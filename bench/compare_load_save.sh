#!/usr/bin/env bash
# Times the editor's load and save of a large text file side by side with
# well-known tools, in one run, warm cache, and prints the ratios:
#   tqbench load   vs  vim -u NONE -i NONE -n -es -c q FILE   (want >= 10x faster)
#   tqbench load   vs  wc -l FILE                             (want <= 3x)
#   tqbench load   peak memory / file size                    (want <= 1.2)
#   tqbench save   vs  cp FILE OUT && sync OUT                (want <= 2x)
# Each command runs RUNS times (default 5); the median wall time counts.
#
# usage: bench/compare_load_save.sh [FILE]
#   FILE defaults to a 256 MB file made by bench/gen_text.py in a temporary
#   folder. TQBENCH names the tqbench program (default: the release
#   build's, see common.sh).
set -euo pipefail

runs="${RUNS:-5}"
source "$(dirname "$0")/common.sh"

file="${1:-}"
if [[ -z "$file" ]]; then
    file="$work/text256.txt"
    python3 "$here/gen_text.py" "$file" 256
fi
size=$(stat -c %s "$file")
cat "$file" > /dev/null # warm the cache

# run_timed NAME CMD... : runs CMD $runs times after one warm-up run;
# leaves the median seconds in seconds_NAME and the largest peak RSS (KB) in
# peak_NAME.
run_timed() {
    local name=$1
    shift
    local times=() peak=0 i start end kb
    "$@" > /dev/null 2>&1 || true
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        /usr/bin/time -f "%M" -o "$work/rss" "$@" > "$work/out" 2>&1 || {
            echo "$name failed: $(cat "$work/out")" >&2
            exit 1
        }
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
        kb=$(tail -n 1 "$work/rss")
        ((kb > peak)) && peak=$kb
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    printf -v "seconds_$name" '%s' "$(awk -v us="$median" 'BEGIN { printf "%.3f", us / 1e6 }')"
    printf -v "peak_$name" '%s' "$peak"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

echo "file: $file ($size bytes, $(wc -l < "$file") line ends), median of $runs runs"
"$tqbench" load "$file"

run_timed tqload "$tqbench" load "$file"
run_timed vim vim -u NONE -i NONE -n -es -c q "$file"
run_timed wc wc -l "$file"
run_timed tqsave "$tqbench" save "$file" "$work/saved.txt" 0
run_timed cp sh -c 'cp "$1" "$2" && sync "$2"' sh "$file" "$work/copied.txt"
run_timed tqloadonly "$tqbench" load "$file" # the load inside tqbench save

cmp -s "$file" "$work/saved.txt" && same="bytes identical" || same="bytes differ"

printf '\n%-28s %9s %12s\n' command seconds "peak RSS KB"
printf '%-28s %9s %12s\n' "tqbench load" "$seconds_tqload" "$peak_tqload"
printf '%-28s %9s %12s\n' "vim -es -c q" "$seconds_vim" "$peak_vim"
printf '%-28s %9s %12s\n' "wc -l" "$seconds_wc" "$peak_wc"
printf '%-28s %9s %12s\n' "tqbench save (load + save)" "$seconds_tqsave" "$peak_tqsave"
printf '%-28s %9s %12s\n' "cp + sync" "$seconds_cp" "$peak_cp"

save_only=$(awk -v a="$seconds_tqsave" -v b="$seconds_tqloadonly" 'BEGIN { printf "%.3f", a - b }')
echo
echo "load: vim / tqbench         = $(ratio "$seconds_vim" "$seconds_tqload")x faster (want >= 10)"
echo "load: tqbench / wc -l       = $(ratio "$seconds_tqload" "$seconds_wc") (want <= 3)"
echo "load: peak RSS / file size  = $(ratio "$((peak_tqload * 1024))" "$size") (want <= 1.2)"
echo "save: tqbench / (cp + sync) = $(ratio "$save_only" "$seconds_cp") (save alone, ${save_only} s; want <= 2)"
echo "save: whole tqbench save process / (cp + sync) = $(ratio "$seconds_tqsave" "$seconds_cp")"
echo "saved file: $same"
