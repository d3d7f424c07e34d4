#!/usr/bin/env bash
# The recovery journal against a real kill: the program runs on a private X
# display, text is typed into a titled, an untitled and a hex window, the
# program is killed with SIGKILL, started again, "Ja" is pressed in the
# "Tarquel: Wiederherstellen" box, and each window is saved by its keys: the
# files then hold exactly what was typed (and nothing was written before).
# Skipped (77) without Xvfb and xdotool.
set -euo pipefail
program=${1:?the tarqul program}
command -v Xvfb >/dev/null && command -v xdotool >/dev/null || exit 77

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it down.
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
pids+=("$!")
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
display=$(head -n 1 "$work/display")
[[ -n $display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$display
setxkbmap de 2>/dev/null || true
mkdir -p "$work/config" "$work/state" "$work/cache" "$work/run"
chmod 700 "$work/run"
export XDG_CONFIG_HOME=$work/config XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/run
unset QT_QPA_PLATFORM

text=$work/brief.txt
bin=$work/data.bin
untitled=$work/neu.txt
printf 'erste Zeile\nzweite Zeile\n' >"$text"
printf 'xxxxxxxxxxxxxxxx' >"$bin"

# Waits until a window whose name matches $1 exists.
wait_for() {
  for _ in $(seq 100); do
    xdotool search --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "no window named '$1'" >&2
  return 1
}
start() {
  "$program" "$@" >>"$work/log" 2>&1 &
  pids+=("$!")
  wait_for '^Tarquel'
  sleep 0.5
}
keys() { xdotool type --delay 40 "$1"; }
# Waits until the journal folder holds $1 files and none of them changed for
# three seconds (each journal is written within two seconds of its last
# edit), for at most 30 seconds: a loaded machine may be slow to write.
journals_settled() {
  local folder=$XDG_STATE_HOME/tarqul/journal
  for _ in $(seq 300); do
    local count newest now
    count=$(find "$folder" -type f 2>/dev/null | wc -l)
    newest=$(find "$folder" -type f -printf '%T@\n' 2>/dev/null | sort -n | tail -n 1)
    now=$(date +%s.%N)
    if ((count >= $1)) && [[ -n $newest ]] && awk -v a="$now" -v b="$newest" 'BEGIN { exit !(a - b >= 3) }'; then
      return 0
    fi
    sleep 0.1
  done
  echo "the journals did not settle" >&2
  return 1
}
# The content test of the three files, and a wait until $1 of them hold what
# the recovery must give them (each save is one key; the machine may be slow).
holds() { [[ "$(od -c <"$1" 2>/dev/null)" == "$(printf "%s" "$2" | od -c)" ]]; }
recovered() {
  local n=0
  holds "$text" $'Hallo \nWelterste Zeile\nzweite Zeile\n' && n=$((n + 1))
  holds "$bin" 'ABxxxxxxxxxxxxxx' && n=$((n + 1))
  holds "$untitled" $'ohne Namen\r\nzweite' && n=$((n + 1))
  echo "$n"
}
wait_recovered() {
  for _ in $(seq 100); do
    (($(recovered) >= $1)) && return 0
    sleep 0.1
  done
  return 0 # the check at the end says what is missing
}

start "$text"
keys 'Hallo '
xdotool key Return
keys 'Welt'
xdotool key ctrl+n
sleep 0.5
keys 'ohne Namen'
xdotool key Return
keys 'zweite'
"$program" "$bin" /H >>"$work/log" 2>&1 # handed to the running copy
sleep 1.5 # the running copy opens it from its event loop
xdotool key Insert
keys '4142'
journals_settled 3
kill -9 "${pids[-1]}"
sleep 0.5
[[ $(cat "$text") == $'erste Zeile\nzweite Zeile' ]] || { echo "the file was written" >&2; exit 1; }

start
wait_for 'Tarquel: Wiederherstellen'
xdotool key alt+j
sleep 1
# Each window by its number in "Fenster", then "Speichern".
xdotool key alt+f 1
sleep 0.3
xdotool key ctrl+s
wait_recovered 1
xdotool key alt+f 3
sleep 0.3
xdotool key ctrl+s
wait_recovered 2
xdotool key alt+f 2
sleep 0.3
xdotool key ctrl+s
wait_for 'speichern'
sleep 0.5
keys "$untitled"
xdotool key Return
wait_recovered 3

status=0
expect() {
  if [[ "$(od -c <"$1")" != "$(printf "%s" "$2" | od -c)" ]]; then
    echo "$1 holds:" >&2
    od -c "$1" >&2
    status=1
  fi
}
expect "$text" $'Hallo \nWelterste Zeile\nzweite Zeile\n'
expect "$bin" 'ABxxxxxxxxxxxxxx'
expect "$untitled" $'ohne Namen\r\nzweite'
exit $status
