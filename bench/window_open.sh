#!/bin/bash
# The opening of a workbook in the spreadsheet window: `ostrim WORKBOOK` on the display in
# $DISPLAY (an Xvfb with a window manager will do; the title-block window wants a screen), left
# to run until the process has been idle for one second (the windows painted, the event loop
# waiting), then ended. Prints the processor seconds it used and its peak memory in kilobytes.
#
#   window_open.sh OSTRIM WORKBOOK
set -euo pipefail
export LC_ALL=C
ostrim=$1
book=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
"$ostrim" "$book" >"$work/out.txt" 2>&1 &
pid=$!
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# Idle: at most two clock ticks (20 ms) of processor time over the last second (a caret's blink
# or a status timer may tick on), sampled every quarter second.
samples=()
while kill -0 "$pid" 2>/dev/null; do
  now=$(ticks 2>/dev/null) || break
  samples+=("$now")
  n=${#samples[@]}
  if [ "$n" -gt 4 ] && [ $((now - samples[n - 5])) -le 2 ]; then break; fi
  sleep 0.25
done
last=${samples[-1]:-0}
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$(awk -v t="$last" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz }') $peak"
