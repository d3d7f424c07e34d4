#!/usr/bin/env bash
# The layer check fails on each kind of violation planted in a copy of src/,
# and passes on the copy as it is. Usage: check_layers_test.sh SOURCE_DIR.
set -uo pipefail
root=${1:?usage: check_layers_test.sh SOURCE_DIR}
check="$root/scripts/check_layers.sh"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp -r "$root/src" "$tmp/clean"

# expect NAME MESSAGE PLANT: in a copy of its own, PLANT (a shell command run
# in the copy) must make the check fail with a line containing MESSAGE. The
# cases run side by side; each writes its verdict to a file of its own, read
# in order at the end.
cases=0
expect() {
  local name=$1 message=$2 plant=$3
  cases=$((cases + 1))
  (
    work="$tmp/work$cases"
    cp -r "$tmp/clean" "$work"
    (cd "$work" && eval "$plant")
    if output=$("$check" "$work" 2>&1); then
      echo "FAIL $name: the check passed"
    elif ! grep -qF -- "$message" <<<"$output"; then
      echo "FAIL $name: no line with \"$message\" in:"
      echo "$output"
    else
      echo "ok   $name"
    fi
    rm -rf "$work"
  ) >"$tmp/verdict$cases" 2>&1 &
}

failures=0
if output=$("$check" "$tmp/clean" 2>&1); then
  echo "ok   the clean tree passes"
else
  echo "FAIL the clean tree: $output"
  failures=$((failures + 1))
fi

# 1. Qt headers in a core folder, the lower-case and the module forms too.
expect "lower-case Qt header" "text/LineStore.cpp includes the Qt header qstring.h" \
  'echo "#include <qstring.h>" >>text/LineStore.cpp'
expect "Qt module header" "fs/FileSystem.h includes the Qt header QtCore/QString" \
  'echo "#include <QtCore/QString>" >>fs/FileSystem.h'
# 2. Subfolders of core folders follow the layers, and a new one is listed.
expect "core subfolder above its layer" "search/pcre/PcreEngine.cpp includes text/LineStore.h" \
  'echo "#include \"text/LineStore.h\"" >>search/pcre/PcreEngine.cpp'
expect "unknown subfolder" "src/journal/extra/ is not in the layer table" \
  'mkdir journal/extra && echo "#include \"base/String.h\"" >journal/extra/Note.h'
# 3. A qt/ folder includes no qt/ folder above it: a subsystem reaches the
# frame only through its interface in frame/qt/, which stays below them all.
expect "qt folder above its layer" "search/qt/GotoDialogs.cpp includes hex/qt/HexCommands.h" \
  'echo "#include \"hex/qt/HexCommands.h\"" >>search/qt/GotoDialogs.cpp'
expect "frame include in a bar" "bars/qt/StatusLine.cpp includes app/qt/FrameWindow.h" \
  'echo "#include \"app/qt/FrameWindow.h\"" >>bars/qt/StatusLine.cpp'
expect "frame include in a subsystem's commands" "hex/qt/HexCommands.cpp includes app/qt/FrameWindow.h" \
  'echo "#include \"app/qt/FrameWindow.h\"" >>hex/qt/HexCommands.cpp'
expect "frame rule in a subsystem's commands" "dialogs/qt/OptionsCommands.cpp includes app/FrameSettings.h" \
  'echo "#include \"app/FrameSettings.h\"" >>dialogs/qt/OptionsCommands.cpp'
expect "frame interface above its layer" "frame/qt/Frame.h includes dialogs/qt/HistoryField.h" \
  'echo "#include \"dialogs/qt/HistoryField.h\"" >>frame/qt/Frame.h'
# 4. Every C++ extension counts.
expect "Qt in a .hpp" "text/Extra.hpp includes the Qt header QString" \
  'echo "#include <QString>" >text/Extra.hpp'
expect "upward include in an .inc" "base/Table.inc includes text/LineStore.h" \
  'echo "#include \"text/LineStore.h\"" >base/Table.inc'
# 5. The link lines: exactly what the code includes.
expect "include without its link" "tq_search links" \
  'sed -i "s/^tq_core_library(tq_search DEPS tq_text tq_settings tq_fs tq_base)/tq_core_library(tq_search DEPS tq_text tq_settings tq_base)/" search/CMakeLists.txt &&
   ! grep -q "tq_search DEPS tq_text tq_settings tq_fs" search/CMakeLists.txt'
expect "link without its include" "tq_hex_qt links" \
  'sed -i "s/tq_qt_library(tq_hex_qt DEPS tq_hex/tq_qt_library(tq_hex_qt DEPS tq_fs tq_hex/" hex/CMakeLists.txt'

wait
for ((i = 1; i <= cases; i++)); do
  cat "$tmp/verdict$i"
  grep -q '^ok ' "$tmp/verdict$i" || failures=$((failures + 1))
done

if ((failures > 0)); then
  echo "$failures case(s) failed"
  exit 1
fi
