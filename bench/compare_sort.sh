#!/usr/bin/env bash
# Times the editor's sort of every line of a large text file against sort(1)
# in the C locale as users run it (its default threads), whole process
# against whole process, warm cache, ours and the peers alternately, minimum
# of RUNS rounds (default 5), and checks the output:
#   tqbench sort --case       vs  LC_ALL=C sort          (want >= 2x faster, bytes identical)
#   tqbench sort              vs  LC_ALL=C sort -f       (want >= 2x faster)
#   tqbench sort --case --threads 1  vs  sort --parallel=1  (one thread each)
#   tqbench sort --descending --case  vs  LC_ALL=C sort -r  (bytes identical)
#   tqbench sort --threads 1, 2, 5 and all: bytes identical to each other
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

runs="${RUNS:-5}"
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

differing() { cmp -l "$1" "$2" 2>/dev/null | wc -l; }

export LC_ALL=C
echo "file: $(stat -c %s "$lines") bytes, $(wc -l < "$lines") lines, minimum of $runs rounds"
machine_note

for ((round = 0; round < runs; round++)); do
    time_once tqcase "$tqbench" sort "$lines" "$work/tq-case.txt" --case
    time_once sort sort "$lines" -o "$work/sort.txt"
    time_once tqfold "$tqbench" sort "$lines" "$work/tq-fold.txt"
    time_once sortf sort -f "$lines" -o "$work/sort-f.txt"
    time_once tqone "$tqbench" sort "$lines" "$work/tq-one.txt" --case --threads 1
    time_once sortone sort --parallel=1 "$lines" -o "$work/sort-one.txt"
done
"$tqbench" sort "$lines" "$work/tq-desc.txt" --descending --case > /dev/null
sort -r "$lines" -o "$work/sort-r.txt"
sort -f -s "$lines" -o "$work/sort-fs.txt"
# The same text without the letters beyond ASCII: only the tie order differs.
LC_ALL=C tr -d '\200-\377' < "$lines" > "$work/ascii.txt"
"$tqbench" sort "$work/ascii.txt" "$work/tq-ascii.txt" > /dev/null
sort -f -s "$work/ascii.txt" -o "$work/sort-ascii.txt"
# Any number of threads gives the same bytes.
threads_same="bytes identical"
for n in 1 2 5; do
    "$tqbench" sort "$lines" "$work/tq-fold-$n.txt" --threads "$n" > /dev/null
    cmp -s "$work/tq-fold-$n.txt" "$work/tq-fold.txt" || threads_same="bytes differ ($n threads)"
done
"$tqbench" sort "$lines" "$work/tq-case.txt" --case
reformat=$("$tqbench" reformat "$file" 72)

same() { cmp -s "$1" "$2" && echo "bytes identical" || echo "bytes differ"; }

printf '\n%-40s %9s\n' command seconds
printf '%-40s %9s\n' "tqbench sort --case" "$seconds_tqcase"
printf '%-40s %9s\n' "sort" "$seconds_sort"
printf '%-40s %9s\n' "tqbench sort" "$seconds_tqfold"
printf '%-40s %9s\n' "sort -f" "$seconds_sortf"
printf '%-40s %9s\n' "tqbench sort --case --threads 1" "$seconds_tqone"
printf '%-40s %9s\n' "sort --parallel=1" "$seconds_sortone"
echo
echo "byte order:  sort / tqbench    = $(ratio "$seconds_sort" "$seconds_tqcase")x faster (want >= 2); $(same "$work/tq-case.txt" "$work/sort.txt")"
echo "caseless:    sort -f / tqbench = $(ratio "$seconds_sortf" "$seconds_tqfold")x faster (want >= 2)"
echo "one thread:  sort --parallel=1 / tqbench --threads 1 = $(ratio "$seconds_sortone" "$seconds_tqone")x faster; $(same "$work/tq-one.txt" "$work/sort-one.txt")"
echo "descending:  against sort -r: $(same "$work/tq-desc.txt" "$work/sort-r.txt")"
echo "caseless:    against sort -f: $(same "$work/tq-fold.txt" "$work/sort-f.txt"), against sort -f -s: $(same "$work/tq-fold.txt" "$work/sort-fs.txt") ($(differing "$work/tq-fold.txt" "$work/sort-fs.txt") bytes differ, all from folding ä/Ä and the other code-page letters)"
echo "caseless, ASCII only: against sort -f -s: $(same "$work/tq-ascii.txt" "$work/sort-ascii.txt")"
echo "threads:     1, 2, 5 and all threads: $threads_same"
echo "reformat to 72 columns: $reformat (want seconds < 3)"
