#!/usr/bin/env bash
# The layer check (docs/architecture.md): every folder of src/ is in the table
# below; a core folder includes no Qt header and only the folders below it; a
# Qt folder X/qt includes only itself, X and the core folders below X, the qt/
# folders of those, and platform/; and each library links exactly the
# project libraries whose folders its code includes. Fails with the offending
# lines. Usage: scripts/check_layers.sh [SRC_DIR] (default: this checkout's
# src/); .ci/run calls it, tests/scripts/check_layers_test.sh plants faults.
# Plain bash, grep and awk: a fresh machine may have nothing else.
set -euo pipefail
src=${1:-"$(dirname "$0")/../src"}
cd "$src"

# What each core folder may include besides itself: all the folders below
# it, not only the next one down. Subfolders are folders of their own. The
# subsystems reach the frame through frame/ and frame/qt/ (its interface),
# below all of them; only install/, above the program, may include app/.
declare -A below=(
  [base]=""
  [fs]="base"
  [settings]="fs base"
  [text]="settings fs base"
  [bars]="text settings fs base"
  [frame]="bars text settings fs base"
  [dialogs]="frame bars text settings fs base"
  [search]="dialogs frame bars text settings fs base"
  [search/pcre]="base"
  [hex]="search dialogs frame bars text settings fs base"
  [journal]="hex search dialogs frame bars text settings fs base"
  [grep]="search dialogs frame bars text settings fs base"
  [print]="hex search dialogs frame bars text settings fs base"
  [help]="dialogs frame bars text settings fs base"
  [app]="print journal hex grep search help dialogs frame bars text settings fs base"
  [install]="app print journal hex grep search help dialogs frame bars text settings fs base"
)
# Folders with Qt that are not the qt/ folder of a core folder, and the core
# folder whose rule they follow ("" for platform/, which sits below every
# qt/ folder and above the core folders it names).
declare -A qtFolder=(
  [platform]=""
  [install/tools]="install" # the icon renderer, a build tool of the installer
)
below[platform]="text settings fs base"

# The library built from each folder; the program's and the tools' own
# executables link their folder's library.
declare -A library=(
  [search/pcre]=tq_pcre
  [platform]=tq_platform
  [install/tools]=tq_render_icons
)

allowedFolderOf() { # folder -> the folders it may include, one line each
  local folder=$1 parent f
  printf '%s\n' "$folder"
  if [ -n "${qtFolder[$folder]+set}" ] || [[ $folder == */qt ]]; then
    if [[ $folder == */qt ]]; then parent=${folder%/qt}; else parent=${qtFolder[$folder]}; fi
    if [ -n "$parent" ]; then
      printf '%s\n' "$parent"
      for f in ${below[$parent]}; do
        printf '%s\n' "$f"
        [ -d "$f/qt" ] && printf '%s\n' "$f/qt"
      done
      printf '%s\n' platform
    else
      for f in ${below[$folder]}; do printf '%s\n' "$f"; done
    fi
  else
    for f in ${below[$folder]}; do printf '%s\n' "$f"; done
  fi
}

sourcesOf() { # the folder's own source files, any C++ extension
  find "$1" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.hh' \
    -o -name '*.cc' -o -name '*.cxx' -o -name '*.c' -o -name '*.inc' -o -name '*.ipp' \) | sort
}

status=0
fail() {
  echo "layer check: $*"
  status=1
}

# folder -> the project folders its code includes (own folder left out).
declare -A includes=()
mapfile -t folders < <(find . -mindepth 1 -type d | sed 's|^\./||' | sort)
for folder in "${folders[@]}"; do
  mapfile -t files < <(sourcesOf "$folder")
  ((${#files[@]} == 0)) && continue
  isQt=0
  if [ -n "${qtFolder[$folder]+set}" ]; then
    isQt=1
  elif [[ $folder == */qt ]]; then
    [ -n "${below[${folder%/qt}]+set}" ] || {
      fail "src/$folder/ belongs to no core folder of the table in scripts/check_layers.sh"
      continue
    }
    isQt=1
  elif [ -z "${below[$folder]+set}" ]; then
    fail "src/$folder/ is not in the layer table of scripts/check_layers.sh"
    continue
  fi
  if [ -z "${library[$folder]+set}" ]; then
    if [[ $folder == */qt ]]; then library[$folder]=tq_${folder%/qt}_qt; else library[$folder]=tq_$folder; fi
  fi
  mapfile -t allowed < <(allowedFolderOf "$folder")
  used=""
  while IFS=" " read -r file include; do
    case "$include" in
      *../*)
        fail "src/$file includes $include: name project headers from src/"
        continue
        ;;
    esac
    if ((isQt == 0)); then
      case "$include" in
        quadmath.h) ;;
        Q* | q*.h | qt*/* | *.moc)
          fail "src/$file includes the Qt header $include in a core folder"
          continue
          ;;
      esac
    fi
    [[ $include == */* ]] || continue # a system header, or one of its own folder
    top=${include%%/*}
    [ -n "${below[$top]+set}" ] || [ -n "${qtFolder[$top]+set}" ] || [ -d "$top" ] || continue # not ours
    target=${include%/*}
    [ "$target" = "$folder" ] && continue
    if [ ! -d "$target" ]; then
      fail "src/$file includes $include, in no folder of src/"
      continue
    fi
    ok=0
    for a in "${allowed[@]}"; do [ "$a" = "$target" ] && ok=1 && break; done
    if ((ok == 0)); then
      fail "src/$file includes $include, above or beside its layer"
      continue
    fi
    used="$used $target"
  done < <(grep -H "^[[:space:]]*#[[:space:]]*include" "${files[@]}" |
    sed -n "s|^\./||; s/^\([^:]*\):[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]\([^>\"]*\)[>\"].*/\1 \2/p" || true)
  includes[$folder]=$(printf '%s\n' $used | sort -u | tr '\n' ' ')
done

# The link lines: "target dependency" for each project library named in
# tq_core_library(... DEPS ...), tq_qt_library(... DEPS ...) and
# target_link_libraries(...), calls that may span several lines.
links=$(find . -name CMakeLists.txt -print0 | xargs -0 cat | awk '
  { sub(/#.*/, "") }
  !incall && match($0, /(tq_core_library|tq_qt_library|target_link_libraries)[[:space:]]*\(/) {
    incall = 1; text = ""
    $0 = substr($0, RSTART + RLENGTH)
  }
  incall {
    text = text " " $0
    if (index($0, ")")) {
      sub(/\).*/, "", text)
      n = split(text, word, /[[:space:]]+/)
      name = ""
      for (i = 1; i <= n; i++) {
        if (word[i] == "") continue
        if (name == "") { name = word[i]; print name, "-"; continue }
        if (word[i] ~ /^tq_[a-z0-9_]+$/) print name, word[i]
      }
      incall = 0
    }
  }')
for folder in "${!includes[@]}"; do
  lib=${library[$folder]}
  want=""
  for target in ${includes[$folder]}; do want="$want ${library[$target]:-tq_${target//\//_}}"; done
  want=$(printf "%s\n" $want | sort -u | tr "\n" " " | sed "s/^ *//")
  have=$(printf '%s\n' "$links" | awk -v lib="$lib" '$1 == lib && $2 != "-" { print $2 }' | sort -u | tr '\n' ' ')
  if ! printf '%s\n' "$links" | awk -v lib="$lib" '$1 == lib { found = 1 } END { exit !found }'; then
    fail "src/$folder/ has no library $lib in its CMakeLists.txt"
    continue
  fi
  if [ "$want" != "$have" ]; then
    fail "$lib links [ $have] but its code in src/$folder/ includes the folders of [ $want]"
  fi
done

[ $status = 0 ] && echo "layer check passed"
exit $status
