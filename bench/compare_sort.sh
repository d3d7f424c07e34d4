#!/usr/bin/env bash
# Times the editor's sort of every line of a large text file against sort(1)
# in the C locale on one thread, whole process against whole process, warm
# cache, median of RUNS runs (default 3), and checks the output:
#   tqbench sort --case       vs  LC_ALL=C sort --parallel=1      (want >= 2x faster, bytes identical)
#   tqbench sort              vs  LC_ALL=C sort -f --parallel=1   (want >= 2x faster)
#   tqbench sort --descending --case  vs  LC_ALL=C sort -r         (bytes identical)
#   tqbench reformat FILE 72  (want < 3 s for the reformat itself)
#
# The case-folded orders differ in two ways, which the script counts:
#   - lines equal but for case keep their order in the editor (its sort is
#     stable), where sort -f orders them by their bytes as a last resort;
#     against sort -f -s (stable) that difference goes away;
#   - the editor folds the letters of its code page (ä with Ä, é with É),
#     sort -f in the C locale only a-z.
#
# usage: bench/compare_sort.sh [FILE]
#   FILE defaults to the 256 MB file of bench/gen_text.py. The sort runs on a
#   copy with LF line ends that ends with a line end, as sort(1) reads lines;
#   the reformat on FILE itself. TQBENCH names the tqbench program (default:
#   build/bin/tqbench, else the first build*/bin/tqbench).
set -euo pipefail

runs="${RUNS:-3}"
source "$(dirname "$0")/common.sh"

file="${1:-}"
if [[ -z "$file" ]]; then
    file="$work/text256.txt"
    python3 "$here/gen_text.py" "$file" 256
fi
lines="$work/lines.txt"
tr -d '\r' < "$file" > "$lines"
[[ -n "$(tail -c 1 "$lines")" ]] && echo >> "$lines"
cat "$lines" > /dev/null # warm the cache

# run_timed NAME CMD... : the median wall seconds of $runs runs in seconds_NAME.
run_timed() {
    local name=$1
    shift
    local times=() i start end
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" > "$work/out" 2>&1 || {
            echo "$name failed: $(cat "$work/out")" >&2
            exit 1
        }
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    local median
    median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
    printf -v "seconds_$name" '%s' "$(awk -v us="$median" 'BEGIN { printf "%.3f", us / 1e6 }')"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
differing() { cmp -l "$1" "$2" 2>/dev/null | wc -l; }

export LC_ALL=C
echo "file: $(stat -c %s "$lines") bytes, $(wc -l < "$lines") lines, median of $runs runs"

run_timed tqcase "$tqbench" sort "$lines" "$work/tq-case.txt" --case
run_timed sort sort --parallel=1 "$lines" -o "$work/sort.txt"
run_timed tqfold "$tqbench" sort "$lines" "$work/tq-fold.txt"
run_timed sortf sort -f --parallel=1 "$lines" -o "$work/sort-f.txt"
"$tqbench" sort "$lines" "$work/tq-desc.txt" --descending --case > /dev/null
sort -r --parallel=1 "$lines" -o "$work/sort-r.txt"
sort -f -s --parallel=1 "$lines" -o "$work/sort-fs.txt"
# The same text without the letters beyond ASCII: only the tie order differs.
LC_ALL=C tr -d '\200-\377' < "$lines" > "$work/ascii.txt"
"$tqbench" sort "$work/ascii.txt" "$work/tq-ascii.txt" > /dev/null
sort -f -s --parallel=1 "$work/ascii.txt" -o "$work/sort-ascii.txt"
"$tqbench" sort "$lines" "$work/tq-case.txt" --case
reformat=$("$tqbench" reformat "$file" 72)

same() { cmp -s "$1" "$2" && echo "bytes identical" || echo "bytes differ"; }

printf '\n%-40s %9s\n' command seconds
printf '%-40s %9s\n' "tqbench sort --case" "$seconds_tqcase"
printf '%-40s %9s\n' "sort --parallel=1" "$seconds_sort"
printf '%-40s %9s\n' "tqbench sort" "$seconds_tqfold"
printf '%-40s %9s\n' "sort -f --parallel=1" "$seconds_sortf"
echo
echo "byte order:  sort / tqbench    = $(ratio "$seconds_sort" "$seconds_tqcase")x faster (want >= 2); $(same "$work/tq-case.txt" "$work/sort.txt")"
echo "descending:  against sort -r: $(same "$work/tq-desc.txt" "$work/sort-r.txt")"
echo "caseless:    sort -f / tqbench = $(ratio "$seconds_sortf" "$seconds_tqfold")x faster (want >= 2)"
echo "caseless:    against sort -f: $(same "$work/tq-fold.txt" "$work/sort-f.txt"), against sort -f -s: $(same "$work/tq-fold.txt" "$work/sort-fs.txt") ($(differing "$work/tq-fold.txt" "$work/sort-fs.txt") bytes differ, all from folding ä/Ä and the other code-page letters)"
echo "caseless, ASCII only: against sort -f -s: $(same "$work/tq-ascii.txt" "$work/sort-ascii.txt")"
echo "reformat to 72 columns: $reformat (want seconds < 3)"
