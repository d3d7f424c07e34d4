#!/usr/bin/env bash
# Times the editor's load and save of large text files side by side with
# well-known tools, whole process against whole process, warm cache, ours
# and the peers alternately, minimum of RUNS rounds (default 5), and prints
# the ratios:
#   tqbench load   vs  wc -l FILE                             (want <= 2x)
#   tqbench load   peak memory / file size                    (want <= 1.15)
#   tqbench load   vs  vim -u NONE -i NONE -n -es -c q FILE   (want >= 10x faster; 256 MB only)
#   tqbench save   vs  cp FILE OUT && sync OUT                (want <= 1.5x)
# for a 256 MB file (4.7 million lines) and a 1 GB file. The peak memory is
# given for the whole process and above what the process takes for an empty
# file (its libraries), which is what the document costs.
#
# usage: bench/compare_load_save.sh [FILE...]
#   FILEs default to files of 256 and 1024 MB made by bench/gen_text.py in a
#   temporary folder (1.3 GB of disk while the script runs). TQBENCH names
#   the tqbench program (default: the release build's, see common.sh).
set -euo pipefail

runs="${RUNS:-5}"
source "$(dirname "$0")/common.sh"

files=("$@")
if ((${#files[@]} == 0)); then
    python3 "$here/gen_text.py" "$work/text256.txt" 256
    python3 "$here/gen_text.py" "$work/text1024.txt" 1024
    files=("$work/text256.txt" "$work/text1024.txt")
fi
: > "$work/empty.txt"
machine_note

for file in "${files[@]}"; do
    size=$(stat -c %s "$file")
    big=$((size > 512 << 20))
    cat "$file" > /dev/null # warm the cache
    echo
    echo "file: $file ($size bytes, $(wc -l < "$file") line ends), minimum of $runs rounds"
    unset best_us_tqload best_us_wc best_us_vim best_us_tqsave best_us_cp best_us_empty
    unset peak_tqload peak_wc peak_vim peak_tqsave peak_cp peak_empty
    for ((round = 0; round < runs; round++)); do
        time_once tqload "$tqbench" load "$file"
        time_once wc wc -l "$file"
        ((big)) || time_once vim vim -u NONE -i NONE -n -es -c q "$file"
        time_once tqsave "$tqbench" save "$file" "$work/saved.txt" 0
        time_once cp sh -c 'cp "$1" "$2" && sync "$2"' sh "$file" "$work/copied.txt"
        time_once empty "$tqbench" load "$work/empty.txt"
    done
    # The save alone: what tqbench save reports for its SaveLines call.
    save_only=9
    for ((round = 0; round < runs; round++)); do
        s=$("$tqbench" save "$file" "$work/saved.txt" 0 | sed -n 's/.*seconds=//p')
        save_only=$(awk -v a="$s" -v b="$save_only" 'BEGIN { print (a < b ? a : b) }')
        time_once cp sh -c 'cp "$1" "$2" && sync "$2"' sh "$file" "$work/copied.txt"
    done
    cmp -s "$file" "$work/saved.txt" && same="bytes identical" || same="bytes differ"
    echo "machine after the rounds: load average $(cut -d' ' -f1-3 /proc/loadavg)"
    rm -f "$work/saved.txt" "$work/copied.txt"

    printf '\n%-34s %9s %9s %12s\n' command seconds "CPU s" "peak RSS KB"
    printf '%-34s %9s %9s %12s\n' "tqbench load" "$seconds_tqload" "$cpu_tqload" "$peak_tqload"
    printf '%-34s %9s %9s %12s\n' "wc -l" "$seconds_wc" "$cpu_wc" "$peak_wc"
    ((big)) || printf '%-34s %9s %9s %12s\n' "vim -es -c q" "$seconds_vim" "$cpu_vim" "$peak_vim"
    printf '%-34s %9s %9s %12s\n' "tqbench save (load + save)" "$seconds_tqsave" "$cpu_tqsave" "$peak_tqsave"
    printf '%-34s %9s %9s %12s\n' "tqbench save (the save alone)" "$save_only" "" ""
    printf '%-34s %9s %9s %12s\n' "cp + sync" "$seconds_cp" "$cpu_cp" "$peak_cp"
    printf '%-34s %9s %9s %12s\n' "tqbench load of an empty file" "$seconds_empty" "$cpu_empty" "$peak_empty"
    echo
    echo "load: tqbench / wc -l              = $(ratio "$seconds_tqload" "$seconds_wc") (want <= 2)"
    ((big)) || echo "load: vim / tqbench                = $(ratio "$seconds_vim" "$seconds_tqload")x faster (want >= 10)"
    echo "load: peak RSS / file size         = $(ratio "$((peak_tqload * 1024))" "$size") whole process, $(ratio "$(((peak_tqload - peak_empty) * 1024))" "$size") above the empty process (want <= 1.15)"
    echo "save: tqbench / (cp + sync)        = $(ratio "$save_only" "$seconds_cp") (the save alone; want <= 1.5)"
    echo "saved file: $same"
done
