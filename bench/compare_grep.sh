#!/usr/bin/env bash
# The global search engine against ripgrep and GNU grep on a generated tree
# (bench/gen_tree.py: 20000 files, about 460 MB) with a warm cache, for a
# rare literal with line numbers. Runs ours and the peers alternately, takes
# the best of RUNS runs of each whole process, and prints the times and the
# ratios: tqbench with the pool's default threads against `rg -n -F` with its
# default threads (goal: not slower), tqbench --threads 1 against `rg -j1`
# (goal: at most 1.3 times), and both against `grep -rnF`. Checks that the
# text hit lines equal rg's and grep's. ripgrep is a benchmark tool only
# (apt-get install ripgrep); the build never needs it.
#
# usage: bench/compare_grep.sh [BUILD_DIR] [TREE_DIR]   (RUNS=7 by default)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
tree=${2:-/tmp/tq-grep-tree}
runs=${RUNS:-7}
word=Zwetschgenroester
tq=$build/bin/tqbench
[ -x "$tq" ] || { echo "build tqbench first ($tq)"; exit 1; }
[ -d "$tree" ] || python3 "$here/gen_tree.py" "$tree"
find "$tree" -type f -exec cat {} + >/dev/null # warm the cache
have_rg=1
command -v rg >/dev/null || { have_rg=0; echo "rg not installed: apt-get install ripgrep for the comparison"; }

now() { date +%s.%N; }
# best[name] = the least wall time of a whole process so far.
declare -A best
run() { # name command...
    local name=$1 start end took
    shift
    start=$(now)
    "$@" >/dev/null 2>&1 || true
    end=$(now)
    took=$(echo "$end - $start" | bc)
    if [[ -z "${best[$name]:-}" ]] || (($(echo "$took < ${best[$name]}" | bc))); then
        best[$name]=$took
    fi
}
export LC_ALL=C
for ((i = 0; i < runs; i++)); do
    run tq "$tq" grep "$tree" "$word" --case
    [ $have_rg = 1 ] && run rg rg -n -F "$word" "$tree"
    run tq1 "$tq" grep "$tree" "$word" --case --threads 1
    [ $have_rg = 1 ] && run rg1 rg -j1 -n -F "$word" "$tree"
    run grep grep -rnF "$word" "$tree"
done
ratio() { echo "scale=3; $1 / $2" | bc | sed 's/^\./0./'; }
threads=$("$tq" grep "$tree" "$word" --case | sed -n 's/.*threads=\([0-9]*\).*/\1/p')
echo "machine: $(nproc) CPUs, load $(cut -d' ' -f1-3 /proc/loadavg), best of $runs runs"
printf '%-28s %7.3f s\n' "tqbench grep ($threads threads)" "${best[tq]}"
printf '%-28s %7.3f s\n' "tqbench grep --threads 1" "${best[tq1]}"
printf '%-28s %7.3f s\n' "grep -rnF" "${best[grep]}"
if [ $have_rg = 1 ]; then
    printf '%-28s %7.3f s\n' "rg -n -F" "${best[rg]}"
    printf '%-28s %7.3f s\n' "rg -j1 -n -F" "${best[rg1]}"
    echo "ratio tq / rg -n -F          $(ratio "${best[tq]}" "${best[rg]}")   (goal <= 1)"
    echo "ratio tq -j1 / rg -j1        $(ratio "${best[tq1]}" "${best[rg1]}")   (goal <= 1.3)"
fi
echo "ratio tq / grep -rnF         $(ratio "${best[tq]}" "${best[grep]}")"

# The same hits: text hit lines (binary files are reported differently).
tq_hits=$("$tq" grep "$tree" "$word" --case --print | grep -c '^ *[0-9][0-9]*: ' || true)
grep_hits=$(grep -rnF "$word" "$tree" 2>/dev/null | grep -vc '^Binary file\|binary file matches' || true)
echo "text hit lines: tq $tq_hits, grep $grep_hits $([ "$tq_hits" = "$grep_hits" ] && echo equal || echo DIFFERENT)"
if [ $have_rg = 1 ]; then
    rg_hits=$(rg -n -F "$word" "$tree" 2>/dev/null | grep -vc 'binary file matches' || true)
    echo "text hit lines: tq $tq_hits, rg $rg_hits $([ "$tq_hits" = "$rg_hits" ] && echo equal || echo DIFFERENT)"
fi
# Parallel and single-threaded results are the same lines in the same order.
if cmp -s <("$tq" grep "$tree" "$word" --case --print | sed '$d') \
    <("$tq" grep "$tree" "$word" --case --print --threads 1 | sed '$d'); then
    echo "result with threads equals the single-threaded result"
else
    echo "result with threads DIFFERS from the single-threaded result"
fi
