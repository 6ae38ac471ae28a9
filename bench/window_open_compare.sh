#!/usr/bin/env bash
# The opening of a large workbook in the window against its load and save without one: PAIRS
# pairs of `sheetctl roundtrip WORKBOOK` (processor seconds and peak memory, /usr/bin/time) and
# `ostrim WORKBOOK` on a display of its own until idle (bench/window_open.sh under
# scripts/xsession), each pair's processor ratio, and the medians. The workbook is 100,000 rows
# x 10 columns made by xlsx_bench --make unless one is given.
#
#   bench/window_open_compare.sh [WORKBOOK]   (PAIRS=5; BUILD_DIR=build/release)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
pairs=${PAIRS:-5}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTRIM_SANITIZE=OFF >/dev/null
cmake --build "$build" -j4 --target ostrim ostrim_template sheetctl xlsx_bench >/dev/null
bin=$build/bin

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
book=${1:-}
if [ -z "$book" ]; then
  book=$work/big.xlsx
  QT_QPA_PLATFORM=offscreen "$bin/xlsx_bench" --make "$book" >/dev/null
fi

median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "nproc $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg); $(du -h "$book" | cut -f1) workbook"
printf '%5s %16s %16s %7s\n' pair "roundtrip s/MiB" "window s/MiB" ratio
: >"$work/pairs"
for i in $(seq "$pairs"); do
  QT_QPA_PLATFORM=offscreen /usr/bin/time -f "%U %S %M" -o "$work/time.txt" \
    "$bin/sheetctl" roundtrip "$book" "$work/out.xlsx" >/dev/null 2>&1
  read -r user sys kb <"$work/time.txt"
  rt=$(awk -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", u + s }')
  read -r win winkb < <("$root/scripts/xsession" -- "$root/bench/window_open.sh" "$bin/ostrim" "$book" | tail -1)
  ratio=$(awk -v w="$win" -v r="$rt" 'BEGIN { printf "%.2f", w / r }')
  echo "$rt $((kb / 1024)) $win $((winkb / 1024)) $ratio" >>"$work/pairs"
  printf '%5s %10s %5s %10s %5s %7s\n' "$i" "$rt" "$((kb / 1024))" "$win" "$((winkb / 1024))" "$ratio"
done
echo "medians: roundtrip $(awk '{ print $1 }' "$work/pairs" | median) s, $(awk '{ print $2 }' "$work/pairs" | median) MiB;" \
  "window $(awk '{ print $3 }' "$work/pairs" | median) s, $(awk '{ print $4 }' "$work/pairs" | median) MiB;" \
  "ratio $(awk '{ print $5 }' "$work/pairs" | median)"
echo "aims: the window at most 1.4x the roundtrip's processor time, at most 115 MiB"
