# Shared start of the comparison scripts (sourced): finds tqbench (TQBENCH,
# else the release build's build/bin/tqbench, else the first other
# build*/bin/tqbench beside this folder that is not a sanitizer build, whose
# times would mislead) and makes a work folder that goes when the script
# ends. Sets here, tqbench and work.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [[ -z "${TQBENCH:-}" ]]; then
    TQBENCH="$here/../build/bin/tqbench"
    if [[ ! -x "$TQBENCH" ]]; then
        TQBENCH="$(ls "$here"/../build*/bin/tqbench 2>/dev/null | grep -v -e asan -e fuzz | head -n 1 || true)"
    fi
fi
tqbench="$TQBENCH"
if [[ -z "$tqbench" || ! -x "$tqbench" ]]; then
    echo "tqbench not found; build it or set TQBENCH" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
