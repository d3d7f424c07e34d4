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
