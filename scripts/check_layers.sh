#!/usr/bin/env bash
# The layer check: a core folder (src/<subsystem>/ without qt/) includes no Qt
# header and only the folders below it; the Qt layers may use anything. Fails
# with the offending lines. Run from anywhere; .ci/run calls it.
set -euo pipefail
cd "$(dirname "$0")/../src"

# What each core folder may include besides itself.
declare -A allowed=(
  [base]=""
  [fs]="base"
  [settings]="fs base"
  [text]="settings fs base"
  [search]="text settings fs base"
  [hex]="search text settings fs base"
  [journal]="hex search text settings fs base"
  [grep]="search text settings fs base"
  [print]="hex search text settings fs base"
  [dialogs]="search text settings fs base"
  [bars]="text settings fs base"
  [help]="dialogs text settings fs base"
  [install]="fs base"
  [app]="print journal hex grep search help dialogs bars text settings fs base"
)

status=0
for folder in */; do
  folder=${folder%/}
  [ "$folder" = platform ] && continue
  files=$(find "$folder" -maxdepth 1 -name '*.cpp' -o -maxdepth 1 -name '*.h' | sort)
  [ -z "$files" ] && continue
  if [ -z "${allowed[$folder]+set}" ]; then
    echo "layer check: src/$folder/ is not in the layer table of scripts/check_layers.sh"
    status=1
    continue
  fi
  while IFS= read -r line; do
    file=${line%%:*}
    rest=${line#*:}
    include=$(printf '%s' "$rest" | sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]\([^>"]*\)[>"].*/\1/p')
    [ -z "$include" ] && continue
    case "$include" in
      Q*|qt*/*|*/qt/*) echo "layer check: src/$file includes Qt or a Qt layer: $include"; status=1; continue ;;
    esac
    top=${include%%/*}
    [ "$top" = "$include" ] && continue # a system header
    [ -d "$top" ] || continue          # not one of ours
    [ "$top" = "$folder" ] && continue
    ok=0
    for a in ${allowed[$folder]}; do [ "$a" = "$top" ] && ok=1; done
    if [ $ok = 0 ]; then
      echo "layer check: src/$file includes $include, above its layer"
      status=1
    fi
  done < <(grep -H '#[[:space:]]*include' $files || true)
done
[ $status = 0 ] && echo "layer check passed"
exit $status
