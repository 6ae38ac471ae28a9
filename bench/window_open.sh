#!/bin/bash
# The opening of a workbook in the spreadsheet window: `ostrim WORKBOOK` on the offscreen
# platform (or the display in $DISPLAY with WINDOW_OPEN_DISPLAY=1), left to run until the
# process has used no processor time for one second (the window painted, the event loop idle),
# then ended. Prints the processor seconds it used and its peak memory in kilobytes; run under a
# timing tool, the figures of the whole process are those of the opening.
#
#   window_open.sh OSTRIM WORKBOOK
set -euo pipefail
ostrim=$1
book=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
[ "${WINDOW_OPEN_DISPLAY:-0}" = 1 ] || export QT_QPA_PLATFORM=offscreen
"$ostrim" "$book" >"$work/out.txt" 2>&1 &
pid=$!
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
last=-1
quiet=0
while kill -0 "$pid" 2>/dev/null; do
  now=$(ticks 2>/dev/null || echo "$last")
  if [ "$now" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0; fi
  last=$now
  [ "$quiet" -ge 10 ] && break
  sleep 0.1
done
peak=$(awk '/VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "$(awk -v t="$last" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f", t / hz }') $peak"
