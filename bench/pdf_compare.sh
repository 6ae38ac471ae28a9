#!/usr/bin/env bash
# PDF figures, in one run on this machine, each beside its anchor:
#
#   bench/pdf_compare.sh            (RUNS=5 by default; BUILD_DIR=build/rel; SIZES="1000 4000 16000")
#
# 1. Forming + PDF of a specification, the program's own job: `ostrim -fpdf` on a workbook with
#    the list sheet and a data-entry specification of 1,000, 4,000 and 16,000 content rows, as
#    our own save writes it (forming_a4_bench --make), as openpyxl writes it (Debian's
#    python3-openpyxl: load_workbook + save) and as LibreOffice writes it (soffice --convert-to
#    xlsx). Each run forms a fresh copy; the runs go round the three writers in turn, so a
#    slower stretch of the machine falls on all of them. Reported per size and writer: the
#    median wall time and peak memory (/usr/bin/time -v), the pages of the PDF, and how the time
#    grows from one size to the next (4 times the rows).
# 2. Export of a formed 100-page worksheet: our load + export (sheetctl pdf) against LibreOffice's
#    headless conversion of the same .xlsx to PDF (soffice --convert-to pdf), best and median
#    of the runs, and pdf_bench's export of the same sheet from memory.
#
# LibreOffice (Debian's libreoffice-calc-nogui, which scripts/install-deps installs for the tests)
# is installed here too when soffice is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/rel}
runs=${RUNS:-5}
sizes=${SIZES:-1000 4000 16000}
sheet="Спецификация"
spec="АБВГ.123456.001"

if ! command -v soffice >/dev/null 2>&1; then
  echo "pdf_compare: installing LibreOffice Calc for the comparison"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends libreoffice-calc-nogui >/dev/null
fi
command -v pdfinfo >/dev/null || { echo "pdf_compare: pdfinfo (poppler-utils) is missing" >&2; exit 1; }

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTRIM_SANITIZE=OFF >/dev/null
cmake --build "$build" -j4 --target pdf_bench sheetctl forming_a4_bench ostrim ostrim_template \
  ostrim_sample_database >/dev/null
bin=$build/bin

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The program runs headless with folders of its own, so no user settings are read or touched.
mkdir -p "$work"/{home,config,data,state,cache,runtime}
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
       XDG_STATE_HOME="$work/state" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=offscreen
unset DISPLAY WAYLAND_DISPLAY

pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
. "$root/bench/timing.sh"

# A profile of LibreOffice's own, made by a first conversion that is not timed.
profile="file://$work/lo-profile"
lo() { soffice "-env:UserInstallation=$profile" --headless --norestore "$@" >/dev/null 2>&1; }

# --- 1. Forming + PDF ---------------------------------------------------------------------------

writers=(ours openpyxl LibreOffice)
mkdir -p "$work/made"
for n in $sizes; do
  "$bin/forming_a4_bench" --make "$work/made/ours-$n.xlsx" "$n" 2>/dev/null
  /usr/bin/python3 -c 'import sys, openpyxl; wb = openpyxl.load_workbook(sys.argv[1]); wb.save(sys.argv[2])' \
    "$work/made/ours-$n.xlsx" "$work/made/openpyxl-$n.xlsx"
  mkdir -p "$work/made/lo-$n"
  lo --convert-to xlsx --outdir "$work/made/lo-$n" "$work/made/ours-$n.xlsx"
  mv "$work/made/lo-$n/ours-$n.xlsx" "$work/made/LibreOffice-$n.xlsx"
done

# form WRITER N: forms a fresh copy of the workbook and checks that its PDF came out.
form() {
  local w=$1 n=$2 run="$work/run"
  rm -rf "$run"
  mkdir -p "$run"
  cp "$work/made/$w-$n.xlsx" "$run/book.xlsx"
  timed "$work/forming-$w-$n" "$bin/ostrim" -fpdf --workbook "$run/book.xlsx" --sheet "$spec"
  local pdf
  pdf=$(find "$run" -maxdepth 1 -name "$spec *.pdf" -print -quit)
  [ -n "$pdf" ] || { echo "pdf_compare: ostrim -fpdf wrote no PDF of the $w workbook of $n rows" >&2; exit 1; }
  pages "$pdf" >"$work/pages-$w-$n"
}
for n in $sizes; do
  for w in "${writers[@]}"; do form "$w" "$n"; done  # warm-up, not counted
  for w in "${writers[@]}"; do : >"$work/forming-$w-$n"; done
  for _ in $(seq "$runs"); do
    for w in "${writers[@]}"; do form "$w" "$n"; done
  done
done

echo "Forming + PDF (ostrim -fpdf) of a specification, medians of $runs runs"
printf '%-8s %-12s %9s %9s %7s %14s\n' rows "written by" seconds "peak MB" pages "time x (4x rows)"
for w in "${writers[@]}"; do
  previous=""
  for n in $sizes; do
    s=$(awk '{ print $1 }' "$work/forming-$w-$n" | median)
    kb=$(awk '{ print $2 }' "$work/forming-$w-$n" | median)
    growth="-"
    [ -n "$previous" ] && growth=$(awk -v a="$s" -v b="$previous" 'BEGIN { printf "%.2f", a / b }')
    printf '%-8s %-12s %9.2f %9d %7s %14s\n' "$n" "$w" "$s" "$((kb / 1024))" "$(cat "$work/pages-$w-$n")" "$growth"
    previous=$s
  done
done
echo "aims: time at most 4.6x for 4x the rows, under 120 MB at 4,000 rows, the writers alike"
echo

# --- 2. Export of a formed 100-page worksheet ----------------------------------------------------

if ! "$bin/pdf_bench" --write-xlsx="$work/spec.xlsx" --benchmark_filter=none 2>"$work/bench.err"; then
  cat "$work/bench.err" >&2
  exit 2
fi
now() { date +%s%N; }
# Prints the best and the median of the milliseconds given on stdin.
summary() { sort -n | awk '{ a[NR] = $1 } END { printf "best %d ms, median %d ms", a[1], a[int((NR + 1) / 2)] }'; }

: >"$work/ours.ms"
for _ in $(seq "$runs"); do
  t0=$(now)
  "$bin/sheetctl" pdf "$work/spec.xlsx" "$sheet" "$work/ours.pdf" >/dev/null
  t1=$(now)
  echo $(((t1 - t0) / 1000000)) >>"$work/ours.ms"
done

mkdir -p "$work/lo"
lo --convert-to pdf --outdir "$work/lo" "$work/spec.xlsx"
: >"$work/lo.ms"
for _ in $(seq "$runs"); do
  rm -f "$work/lo/spec.pdf"
  t0=$(now)
  lo --convert-to pdf --outdir "$work/lo" "$work/spec.xlsx"
  t1=$(now)
  echo $(((t1 - t0) / 1000000)) >>"$work/lo.ms"
done

echo "Export of 100 formed A4 sheets, $(du -k "$work/spec.xlsx" | cut -f1) KiB .xlsx"
echo "ours (sheetctl pdf, load + export): $(summary <"$work/ours.ms"), $(pages "$work/ours.pdf") pages"
echo "LibreOffice (soffice --convert-to pdf): $(summary <"$work/lo.ms"), $(pages "$work/lo/spec.pdf") pages"
ours=$(sort -n "$work/ours.ms" | head -1)
lo=$(sort -n "$work/lo.ms" | head -1)
awk -v o="$ours" -v l="$lo" 'BEGIN { if (o > 0) printf "ratio (best): %.1fx\n", l / o }'
echo "ours from memory (pdf_bench):"
"$bin/pdf_bench" --benchmark_filter=Export 2>/dev/null | grep BM_
