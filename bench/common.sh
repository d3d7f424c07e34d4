# Shared start of the comparison scripts (sourced): finds tqbench (TQBENCH, or
# the first build*/bin/tqbench beside this folder) and makes a work folder
# that goes when the script ends. Sets here, tqbench and work.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tqbench="${TQBENCH:-$(ls "$here"/../build*/bin/tqbench 2>/dev/null | head -n 1 || true)}"
if [[ -z "$tqbench" || ! -x "$tqbench" ]]; then
    echo "tqbench not found; build it or set TQBENCH" >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
