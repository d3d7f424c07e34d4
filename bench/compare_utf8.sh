#!/usr/bin/env bash
# UTF-8 windows against ANSI windows on the same German text of ten million
# lines (bench/micro/GermanText.h: umlauts, a Japanese line now and then; the
# ANSI document holds it in Windows-1252), in one run of tqmicro, and prints
# the ratios (want each <= 1.5):
#   typing "ü", Enter in a line, Backspace over "ä", Backspace joining lines
#   painting one screen in the middle of the document
#   the caret 40 characters right and 60 lines down, one key at a time
# The painted screen is also set against the first screen of the 256 MB ANSI
# document (BM_FirstScreen), for information.
# Each benchmark runs RUNS times (default 5; the editing ones five times
# whatever RUNS says), all interleaved at random, and the medians count.
#
# usage: bench/compare_utf8.sh
#   TQMICRO names the tqmicro program (default: build/bin/tqmicro, else the
#   first build*/bin/tqmicro next to this folder).
set -euo pipefail

runs="${RUNS:-5}"
BENCH_PROGRAM=tqmicro source "$(dirname "$0")/common.sh"

filter='^BM_(Utf8)?(TypeChar|EnterMiddleOfLine|BackspaceChar|BackspaceJoin)(/|$)'
filter+='|^BM_(PaintScreen|CaretWalk)(Utf8|Ansi)$|^BM_FirstScreen$'
"$tqmicro" --benchmark_filter="$filter" --benchmark_repetitions="$runs" \
    --benchmark_enable_random_interleaving=true --benchmark_out="$work/out.json" \
    --benchmark_out_format=json > /dev/null 2> "$work/err" || {
    cat "$work/err" >&2
    exit 1
}

python3 - "$work/out.json" <<'PY'
import json, statistics, sys

times = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") != "iteration" or b.get("error_occurred"):
        continue
    name = b["run_name"].split("/")[0]
    times.setdefault(name, []).append(b["real_time"])  # microseconds
median = {name: statistics.median(values) for name, values in times.items()}

pairs = [
    ("typing", "BM_Utf8TypeChar", "BM_TypeChar"),
    ("Enter", "BM_Utf8EnterMiddleOfLine", "BM_EnterMiddleOfLine"),
    ("Backspace char", "BM_Utf8BackspaceChar", "BM_BackspaceChar"),
    ("Backspace join", "BM_Utf8BackspaceJoin", "BM_BackspaceJoin"),
    ("paint screen", "BM_PaintScreenUtf8", "BM_PaintScreenAnsi"),
    ("caret walk", "BM_CaretWalkUtf8", "BM_CaretWalkAnsi"),
]
failed = False
for label, utf8, ansi in pairs:
    if utf8 not in median or ansi not in median:
        print(f"{label:<16} missing result")
        failed = True
        continue
    ratio = median[utf8] / median[ansi]
    verdict = "ok" if ratio <= 1.5 else "SLOW"
    failed |= verdict != "ok"
    print(f"{label:<16} utf8={median[utf8]:9.2f} us  ansi={median[ansi]:9.2f} us  "
          f"ratio={ratio:.2f}  {verdict}")
if "BM_FirstScreen" in median and "BM_PaintScreenUtf8" in median:
    print(f"{'vs first screen':<16} utf8={median['BM_PaintScreenUtf8']:9.2f} us  "
          f"ansi={median['BM_FirstScreen']:9.2f} us  "
          f"ratio={median['BM_PaintScreenUtf8'] / median['BM_FirstScreen']:.2f}  (256 MB ANSI document)")
sys.exit(1 if failed else 0)
PY
