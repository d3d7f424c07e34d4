#!/usr/bin/env bash
# Times the editor's search and replace side by side with well-known tools,
# in one run, warm cache, and prints the ratios:
#   tqbench find (search alone)     vs  LC_ALL=C grep -c / -ci / -cw   (want >= 3x faster, equal line counts)
#   tqbench find --regex (alone)    vs  rg -c 'Kuck[a-z]+sei'          (want no slower)
#   tqbench replace, ten pairs      vs  sed -e s/x/X/g ... > OUT       (want >= 3x faster, identical output;
#                                       the pool has the CPUs the process may use, TQ_THREADS=N sets it)
#   undo and redo of that replace, one step each                       (want < 1 s each, bytes restored)
#   tqbench find, nothing found in 10 million lines                    (want <= 0.1 s)
# Each command runs RUNS times (default 5); the median counts. The search
# alone is the seconds= figure tqbench prints; the other programs are timed
# as whole processes.
#
# usage: bench/compare_search.sh [FILE]
#   FILE defaults to a 256 MB file made by bench/gen_text.py in a temporary
#   folder. TQBENCH names the tqbench program (default: build/bin/tqbench,
#   else the first build*/bin/tqbench next to this folder); the expression
#   module must lie beside it. ripgrep (rg) is optional: without it its line is skipped.
set -euo pipefail

runs="${RUNS:-5}"
source "$(dirname "$0")/common.sh"

file="${1:-}"
if [[ -z "$file" ]]; then
    file="$work/text256.txt"
    python3 "$here/gen_text.py" "$file" 256
fi
cat "$file" > /dev/null # warm the cache

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# process_seconds CMD... : median wall seconds of the whole process.
process_seconds() {
    local i start end times=()
    "$@" > /dev/null 2>&1 || true
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" > "$work/out" 2>&1 || true
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | median | awk '{ printf "%.3f", $1 / 1e6 }'
}

# tq_seconds ARGS... : median of the seconds= figure of tqbench ARGS; the
# output of the last run stays in $work/tq.
tq_seconds() {
    local i times=()
    for ((i = 0; i < runs; i++)); do
        "$tqbench" "$@" > "$work/tq"
        times+=("$(sed -n 's/.*seconds=\([0-9.]*\).*/\1/p' "$work/tq")")
    done
    printf '%s\n' "${times[@]}" | median
}

field() { sed -n "s/.*$1=\([0-9]*\).*/\1/p" "$work/tq"; }

echo "file: $file ($(stat -c %s "$file") bytes), median of $runs runs"
printf '\n%-34s %9s %9s %7s %s\n' case tqbench other ratio "lines (tqbench / other)"

literal() { # NAME GREPFLAGS TQFLAGS...
    local name=$1 flags=$2
    shift 2
    local tq other lines grep_lines
    tq=$(tq_seconds find "$file" der "$@")
    lines=$(field lines)
    other=$(process_seconds env LC_ALL=C grep "$flags" der "$file")
    grep_lines=$(LC_ALL=C grep "$flags" der "$file")
    printf '%-34s %9s %9s %6sx %s / %s %s\n' "$name" "$tq" "$other" "$(ratio "$other" "$tq")" \
        "$lines" "$grep_lines" "$([[ $lines == "$grep_lines" ]] && echo same || echo DIFFER)"
}
literal "find der (grep -c)" -c --case
literal "find der, any case (grep -ci)" -ci
literal "find der, whole words (grep -cw)" -cw --case --words

if command -v rg > /dev/null; then
    tq=$(tq_seconds find "$file" 'Kuck[a-z]+sei' --regex --case)
    lines=$(field lines)
    other=$(process_seconds rg -c 'Kuck[a-z]+sei' "$file")
    rg_lines=$(rg -c 'Kuck[a-z]+sei' "$file" || echo 0)
    printf '%-34s %9s %9s %6sx %s / %s (want >= 1)\n' "regex Kuck[a-z]+sei (rg -c)" "$tq" "$other" \
        "$(ratio "$other" "$tq")" "$lines" "$rg_lines"
else
    echo "regex Kuck[a-z]+sei: rg not installed, skipped"
fi

pairs=(der DER die DIE das DAS und UND ist IST nicht NICHT ein EIN mit MIT von VON auf AUF)
sed_args=()
for ((i = 0; i < ${#pairs[@]}; i += 2)); do sed_args+=(-e "s/${pairs[i]}/${pairs[i + 1]}/g"); done
threads=()
[[ -n "${TQ_THREADS:-}" ]] && threads=(--threads "$TQ_THREADS")
tq=$(process_seconds "$tqbench" replace "$file" "$work/tq-replaced.txt" "${pairs[@]}" --case "${threads[@]}")
other=$(process_seconds sh -c 'sed "$@" > "$0"' "$work/sed-replaced.txt" "${sed_args[@]}" "$file")
cmp -s "$work/tq-replaced.txt" "$work/sed-replaced.txt" && same="identical" || same="DIFFER"
printf '%-34s %9s %9s %6sx output %s\n' "replace ten pairs (sed)" "$tq" "$other" \
    "$(ratio "$other" "$tq")" "$same"
"$tqbench" replace "$file" "$work/tq-replaced.txt" "${pairs[@]}" --case --undo "${threads[@]}" \
    > "$work/tq" || true
undo=$(sed -n 's/.*undo=\([0-9.]*\).*/\1/p' "$work/tq")
redo=$(sed -n 's/.*redo=\([0-9.]*\).*/\1/p' "$work/tq")
restored=$(sed -n 's/.*restored=\([a-z]*\).*/\1/p' "$work/tq")
printf '%-34s %9s %9s %7s restored %s (want < 1 s each)\n' "undo / redo of that replace" "$undo" \
    "$redo" - "$restored"

big="$work/ten-million.txt"
python3 - "$big" << 'PY'
import sys
with open(sys.argv[1], "wb") as f:
    for block in range(10000):
        f.write(b"".join(b"Zeile %d ohne jeden Fund hier\r\n" % (block * 1000 + j) for j in range(1000)))
PY
tq=$(tq_seconds find "$big" zzqx)
printf '%-34s %9s %9s %7s hits %s (want <= 0.100 s)\n' "nothing found, 10 million lines" "$tq" - - \
    "$(field hits)"
