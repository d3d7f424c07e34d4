# Shared start of the comparison scripts (sourced). Finds the benchmark
# program named by BENCH_PROGRAM (default tqbench): the environment variable
# of its name in capitals (TQBENCH, TQMICRO), else the release build's
# build/bin/NAME, else the first other build*/bin/NAME beside this folder
# that is not a sanitizer or fuzz build, whose times would mislead. Makes a
# work folder that goes when the script ends. Sets here, the program's
# variable (tqbench or tqmicro, as BENCH_PROGRAM is named) and work.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bench_name="${BENCH_PROGRAM:-tqbench}"
bench_env="${bench_name^^}"
bench_path="${!bench_env:-}"
if [[ -z "$bench_path" ]]; then
    bench_path="$here/../build/bin/$bench_name"
    if [[ ! -x "$bench_path" ]]; then
        bench_path="$(ls "$here"/../build*/bin/"$bench_name" 2>/dev/null |
            grep -v -e asan -e fuzz | head -n 1 || true)"
    fi
fi
if [[ -z "$bench_path" || ! -x "$bench_path" ]]; then
    echo "$bench_name not found; build it or set $bench_env" >&2
    exit 1
fi
printf -v "$bench_name" '%s' "$bench_path"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# time_once NAME CMD... : runs CMD once (output to $work/out) and keeps the
# smallest wall time so far in seconds_NAME and the largest peak RSS (KB) in
# peak_NAME, and the CPU time (user and system, seconds) of the fastest run in
# cpu_NAME. Calling it for ours and the peers in turn, several rounds, runs
# them alternately, so a busy machine slows each of them alike; the minimum
# is the least disturbed run.
time_once() {
    local name=$1
    shift
    local start end us kb old best_var="best_us_$name"
    start=$(date +%s%N)
    /usr/bin/time -f "%M %U %S" -o "$work/rss" "$@" > "$work/out" 2>&1 || {
        echo "$name failed: $(cat "$work/out")" >&2
        exit 1
    }
    end=$(date +%s%N)
    us=$(((end - start) / 1000))
    local user system
    read -r kb user system < <(tail -n 1 "$work/rss")
    old=${!best_var:-}
    if [[ -z "$old" || $us -lt $old ]]; then
        printf -v "$best_var" '%s' "$us"
        printf -v "seconds_$name" '%s' "$(awk -v us="$us" 'BEGIN { printf "%.3f", us / 1e6 }')"
        printf -v "cpu_$name" '%s' "$(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.2f", u + s }')"
    fi
    old="peak_$name"
    if [[ -z "${!old:-}" || $kb -gt ${!old} ]]; then printf -v "peak_$name" '%s' "$kb"; fi
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# The machine's load and cores, for the figures' context.
machine_note() {
    echo "machine: $(nproc) CPUs for this process, load average $(cut -d' ' -f1-3 /proc/loadavg)"
}
