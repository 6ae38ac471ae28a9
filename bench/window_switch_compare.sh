#!/usr/bin/env bash
# What a look at another tab costs, this build against another (BASE, e.g. an older commit's
# Release), as the user runs the program. Two workbooks of a specification of ROWS content rows
# (16,000) with a short list of elements on the next tab (forming_a4_bench --make-pair): one with
# the specification formed (`ostrim -form`), one in its data-entry layout. On each, a window run
# (bench/window_switch.py on a display of its own): the workbook opened, then five times Ctrl+PgDn
# to the list and Ctrl+PgUp back; the processor seconds of each switch (median of the five) and the
# process's peak memory once open and at the end. Then `ostrim -fpdf` on a specification of
# PDF_ROWS (32,000) on a fresh copy: processor seconds and peak memory. PAIRS pairs (5), the two
# builds one after the other in each, every run pinned to the processors CPUS (2-7); the medians
# of the pairs and the ratios this / BASE. Each build runs first in every other pair.
#
#   bench/window_switch_compare.sh BASE_BIN [BIN]   (BIN: build/release/bin, built here when not
#                                                    given; PAIRS=5 ROWS=16000 PDF_ROWS=32000
#                                                    CPUS=2-7)
#
# The makers and the forming of the formed workbook are those of build/release (this checkout's
# Release, built here when BIN is not given): both builds read the same files. Processor time,
# not wall time: the machine may be busy with other work.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 BASE_BIN [BIN]" >&2; exit 2; }
base=$(cd "$1" && pwd)
tools=$root/build/release/bin
if [ $# -ge 2 ]; then
  new=$(cd "$2" && pwd)
else
  cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTRIM_SANITIZE=OFF >/dev/null
  cmake --build "$root/build/release" -j3 --target ostrim ostrim_template ostrim_sample_database forming_a4_bench \
    >/dev/null
  new=$tools
fi
[ -x "$tools/forming_a4_bench" ] || { echo "$0: no $tools/forming_a4_bench (build this checkout's Release)" >&2; exit 2; }
pairs=${PAIRS:-5}
rows=${ROWS:-16000}
pdf_rows=${PDF_ROWS:-32000}
cpus=${CPUS:-2-7}
spec="АБВГ.123456.001"

# shellcheck source=bench/sample_project.sh
source "$root/bench/sample_project.sh"
sandbox_setup
ru=(env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8)  # the program as on a Russian desk; the tools in C

"$tools/forming_a4_bench" --make-pair "$work/entry.xlsx" "$rows" 2>/dev/null
mkdir -p "$work/formed"
cp "$work/entry.xlsx" "$work/formed/formed.xlsx"
cpu_seconds "${ru[@]}" "$tools/ostrim" -form --workbook "$work/formed/formed.xlsx" --sheet "$spec" >/dev/null
"$tools/forming_a4_bench" --make "$work/pdf.xlsx" "$pdf_rows" 2>/dev/null

# window BIN BOOK: median away, median back, peak open (MiB), peak end (MiB) with "*" when the
# workbook was left changed; every switch in the log
window() {
  taskset -c "$cpus" "$root/scripts/xsession" -- "${ru[@]}" /usr/bin/python3 "$root/bench/window_switch.py" "$1" "$2" \
    >"$work/window.out"
  grep '^away' "$work/window.out" >>"$work/switches"
  tail -n 1 "$work/window.out" | awk '{ printf "%.3f %.3f %d %d%s\n", $1, $2, $3 / 1024, $4 / 1024, $5 == "*" ? "*" : "" }'
}

# fpdf BIN: processor seconds and peak MiB of `ostrim -fpdf` on a fresh copy
fpdf() {
  rm -rf "$work/run"
  mkdir -p "$work/run"
  cp "$work/pdf.xlsx" "$work/run/book.xlsx"
  taskset -c "$cpus" /usr/bin/time -f "%U %S %M" -o "$work/time.txt" \
    "${ru[@]}" "$1/ostrim" -fpdf --workbook "$work/run/book.xlsx" --sheet "$spec" >"$work/cmd.out" 2>&1 || {
    echo "fpdf failed:" >&2
    cat "$work/cmd.out" >&2
    exit 1
  }
  awk '{ printf "%.2f %d\n", $1 + $2, $3 / 1024 }' "$work/time.txt"
}

median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
echo "nproc $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg); runs on processors $cpus; $rows rows, -fpdf $pdf_rows"
echo "base $base"
echo "this $new"
: >"$work/pairs" >"$work/switches"
printf '%4s %-5s %28s %28s %14s\n' pair build "formed: away back open/end" "entry: away back open/end" "fpdf s/MiB"
for i in $(seq "$pairs"); do
  # Each build first in every other pair, so that neither always meets what the other left.
  order="base new"
  [ $((i % 2)) -eq 0 ] && order="new base"
  for which in $order; do
    bin=$base
    [ "$which" = new ] && bin=$new
    read -r fa fb fo fe < <(window "$bin" "$work/formed/formed.xlsx")
    read -r ea eb eo ee < <(window "$bin" "$work/entry.xlsx")
    read -r ps pm < <(fpdf "$bin")
    echo "$i $which $fa $fb $fo $fe $ea $eb $eo $ee $ps $pm" >>"$work/pairs"
    printf '%4s %-5s %10s %6s %5s/%-5s %10s %6s %5s/%-5s %7s/%-5s\n' "$i" "$which" "$fa" "$fb" "$fo" "$fe" \
      "$ea" "$eb" "$eo" "$ee" "$ps" "$pm"
  done
done

# column N of the rows of one build, median
col() { awk -v w="$1" -v c="$2" '$2 == w { print $c }' "$work/pairs" | median; }
echo
echo "every switch (processor seconds), in the order of the runs above, formed then data entry:"
cat "$work/switches"
echo
echo "medians of $pairs pairs (processor seconds per switch; MiB):"
printf '%-44s %9s %9s %7s\n' "" base this ratio
row() {
  local label=$1 c=$2 b n
  b=$(col base "$c")
  n=$(col new "$c")
  printf '%-44s %9s %9s %7s\n' "$label" "$b" "$n" "$(ratio "$n" "$b")"
}
row "formed: Ctrl+PgDn away from it" 3
row "formed: Ctrl+PgUp back to it" 4
row "formed: peak once open" 5
row "formed: peak after the switches" 6
row "data entry: Ctrl+PgDn away from it" 7
row "data entry: Ctrl+PgUp back to it" 8
row "data entry: peak once open" 9
row "data entry: peak after the switches" 10
row "-fpdf: processor seconds" 11
row "-fpdf: peak" 12
echo "(a peak marked * is of a window run that left its workbook changed: only looked at, it should not)"
echo "aims: the switch away from the formed document at most x1.2 with its peak within 20 MiB of the"
echo "      document open; the data-entry switch at most x1.2; -fpdf at most x1.05, peak within 5 MiB"
