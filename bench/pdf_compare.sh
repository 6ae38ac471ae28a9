#!/usr/bin/env bash
# Compares our PDF export of a 100-page worksheet with LibreOffice's headless conversion of the
# same .xlsx, in one run on this machine, and reports the time and page count of each.
#
#   bench/pdf_compare.sh            (RUNS=5 by default; BUILD_DIR=build/rel)
#
# What is timed, each RUNS times (the best and the median are reported):
#   ours         sheetctl pdf spec.xlsx Спецификация ours.pdf   (start, load the workbook, export)
#   libreoffice  soffice --headless --convert-to pdf spec.xlsx   (start, load, export)
# and, for reference, pdf_bench's export of the same sheet from memory.
#
# LibreOffice (Debian's libreoffice-calc-nogui, which scripts/install-deps installs for the tests)
# is installed here too when soffice is missing. The workbook is written by pdf_bench through the
# engine's file writer.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/rel}
runs=${RUNS:-5}
sheet="Спецификация"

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
cmake --build "$build" -j4 --target pdf_bench sheetctl >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"

if ! "$build/bin/pdf_bench" --write-xlsx="$work/spec.xlsx" --benchmark_filter=none 2>"$work/bench.err"; then
  cat "$work/bench.err" >&2
  echo "pdf_compare: the workbook file writer is not in this build; only our in-memory figure follows" >&2
  "$build/bin/pdf_bench" --benchmark_filter=Export
  exit 2
fi
usage=$("$build/bin/sheetctl" 2>&1 || true)
if ! grep -q "sheetctl pdf" <<<"$usage"; then
  echo "pdf_compare: this sheetctl has no pdf command" >&2
  exit 2
fi

now() { date +%s%N; }
# Prints the best and the median of the milliseconds given on stdin.
summary() { sort -n | awk '{ a[NR] = $1 } END { printf "best %d ms, median %d ms", a[1], a[int((NR + 1) / 2)] }'; }
pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }

: >"$work/ours.ms"
for _ in $(seq "$runs"); do
  t0=$(now)
  "$build/bin/sheetctl" pdf "$work/spec.xlsx" "$sheet" "$work/ours.pdf" >/dev/null
  t1=$(now)
  echo $(((t1 - t0) / 1000000)) >>"$work/ours.ms"
done

# A profile of its own, made by a first conversion that is not timed.
profile="file://$work/lo-profile"
mkdir -p "$work/lo"
soffice "-env:UserInstallation=$profile" --headless --convert-to pdf --outdir "$work/lo" "$work/spec.xlsx" >/dev/null 2>&1
: >"$work/lo.ms"
for _ in $(seq "$runs"); do
  rm -f "$work/lo/spec.pdf"
  t0=$(now)
  soffice "-env:UserInstallation=$profile" --headless --convert-to pdf --outdir "$work/lo" "$work/spec.xlsx" >/dev/null 2>&1
  t1=$(now)
  echo $(((t1 - t0) / 1000000)) >>"$work/lo.ms"
done

echo "workbook: 100 formed A4 sheets, $(du -k "$work/spec.xlsx" | cut -f1) KiB .xlsx"
echo "ours (sheetctl pdf, load + export): $(summary <"$work/ours.ms"), $(pages "$work/ours.pdf") pages"
echo "LibreOffice (soffice --convert-to pdf): $(summary <"$work/lo.ms"), $(pages "$work/lo/spec.pdf") pages"
ours=$(sort -n "$work/ours.ms" | head -1)
lo=$(sort -n "$work/lo.ms" | head -1)
awk -v o="$ours" -v l="$lo" 'BEGIN { if (o > 0) printf "ratio (best): %.1fx\n", l / o }'
echo "ours from memory (pdf_bench):"
"$build/bin/pdf_bench" --benchmark_filter=Export 2>/dev/null | grep BM_
