#!/usr/bin/env bash
# Times printing a text file into a PDF file side by side with a classic
# text-to-PDF pipeline, in one run, warm cache, and prints the ratio:
#   tqbench print FILE OUT.pdf   vs   enscript -p - FILE | ps2pdf - OUT.pdf   (want >= 3x faster)
# and checks that the text pdftotext extracts from our PDF holds every line
# of the file in order (blanks and line breaks aside: long lines wrap; the
# text is read in its layout, row by row).
# Each command runs RUNS times (default 5); the median wall time counts.
#
# usage: bench/compare_print.sh [FILE]
#   FILE defaults to the first MiB of the 256 MB text of bench/gen_text.py
#   (the generator is seeded, so its 1 MiB output is exactly that part).
#   Needs enscript and ghostscript (ps2pdf) for the comparison only:
#   apt-get install enscript ghostscript. TQBENCH names the tqbench program
#   (default: build/bin/tqbench, else the first build*/bin/tqbench that can print).
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
runs="${RUNS:-5}"
# The first build with the print command (builds without Qt have none).
tqbench="${TQBENCH:-}"
if [[ -z "$tqbench" ]]; then
    for candidate in "$here"/../build/bin/tqbench "$here"/../build*/bin/tqbench; do
        if [[ -x "$candidate" ]] && { "$candidate" 2>&1 || true; } | grep -q "tqbench print"; then
            tqbench=$candidate
            break
        fi
    done
fi
if [[ -z "$tqbench" || ! -x "$tqbench" ]]; then
    echo "tqbench with the print command not found; build it or set TQBENCH" >&2
    exit 1
fi
for tool in enscript ps2pdf pdftotext; do
    if ! command -v "$tool" > /dev/null; then
        echo "$tool is missing (apt-get install enscript ghostscript poppler-utils)" >&2
        exit 1
    fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

file="${1:-}"
if [[ -z "$file" ]]; then
    file="$work/text1m.txt"
    python3 "$here/gen_text.py" "$file" 1
fi
cat "$file" > /dev/null # warm the cache

# median_seconds CMD... : runs CMD $runs times after one warm-up run and
# prints the median wall time in seconds.
median_seconds() {
    local times=() i start end
    "$@" > /dev/null 2>&1 || true
    for ((i = 0; i < runs; i++)); do
        start=$(date +%s%N)
        "$@" > "$work/out" 2>&1 || {
            echo "failed: $* $(cat "$work/out")" >&2
            exit 1
        }
        end=$(date +%s%N)
        times+=($(((end - start) / 1000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p" |
        awk '{ printf "%.3f", $1 / 1e6 }'
}

ours=$(median_seconds "$tqbench" print "$file" "$work/ours.pdf")
pages=$("$tqbench" print "$file" "$work/ours.pdf" 2> /dev/null | sed -n 's/.*pages=\([0-9]*\).*/\1/p')
theirs=$(median_seconds sh -c "enscript -q -p - '$file' | ps2pdf - '$work/theirs.pdf'")

pdftotext -layout "$work/ours.pdf" "$work/ours.txt"
if python3 - "$file" "$work/ours.txt" << 'PY'; then check=ok; else check=FAILED; fi
import re, sys
source = open(sys.argv[1], "rb").read().decode("cp1252", errors="replace")
printed = open(sys.argv[2], encoding="utf-8").read()
squeeze = lambda text: re.sub(r"\s+", "", text)
lines = [squeeze(l) for l in source.splitlines() if squeeze(l)]
flat = squeeze(printed)
at = 0
for n, line in enumerate(lines, 1):
    found = flat.find(line, at)
    if found != at:
        sys.exit(f"line {n} missing or out of order: {line[:60]!r}")
    at = found + len(line)
if at != len(flat):
    sys.exit("the PDF holds text that is not in the file")
PY

ratio=$(awk -v a="$theirs" -v b="$ours" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
echo "file=$file bytes=$(stat -c %s "$file") lines=$(wc -l < "$file") pages=$pages"
echo "tqbench print: ${ours}s   enscript | ps2pdf: ${theirs}s   ratio=${ratio}x (want >= 3)"
echo "every line in order in pdftotext output: $check"
[[ $check == ok ]]
