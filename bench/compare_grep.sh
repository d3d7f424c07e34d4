#!/usr/bin/env bash
# The global search engine against ripgrep and GNU grep, single-threaded, on
# a generated tree (bench/gen_tree.py: 20000 files, about 420 MB) with a warm
# cache. Prints each time, the ratios, and checks that the text hits equal
# grep's.
#
# usage: bench/compare_grep.sh [BUILD_DIR] [TREE_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build}
tree=${2:-/tmp/tq-grep-tree}
word=Zwetschgenroester
tq=$build/bin/tqbench
[ -x "$tq" ] || { echo "build tqbench first ($tq)"; exit 1; }
[ -d "$tree" ] || python3 "$here/gen_tree.py" "$tree"
find "$tree" -type f -exec cat {} + >/dev/null # warm the cache

timed() { # prints the best wall time of three runs
    local best=
    for _ in 1 2 3; do
        local start end
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s.%N)
        best=$(echo "$end - $start" | bc | awk -v b="$best" '{ if (b == "" || $1 < b) print $1; else print b }')
    done
    echo "$best"
}

tq_time=$(timed "$tq" grep "$tree" "$word" --case)
grep_time=$(timed env LC_ALL=C grep -rnF "$word" "$tree")
echo "tqbench grep      $tq_time s"
echo "grep -rnF         $grep_time s   ratio tq/grep $(echo "$tq_time / $grep_time" | bc -l | cut -c1-5) (target < 1)"
if command -v rg >/dev/null; then
    rg_time=$(timed env LC_ALL=C rg -j1 -n -F "$word" "$tree")
    echo "rg -j1 -n -F      $rg_time s   ratio tq/rg $(echo "$tq_time / $rg_time" | bc -l | cut -c1-5) (target <= 1.5)"
else
    echo "rg not installed: apt-get install ripgrep for the comparison"
fi

tq_hits=$("$tq" grep "$tree" "$word" --case --print | grep -c '^ *[0-9][0-9]*: ' || true)
grep_hits=$(LC_ALL=C grep -rnF "$word" "$tree" 2>/dev/null | grep -vc 'binary file matches' || true)
echo "text hit lines: tq $tq_hits, grep $grep_hits $([ "$tq_hits" = "$grep_hits" ] && echo equal || echo DIFFERENT)"
