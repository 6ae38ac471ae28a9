#!/usr/bin/env bash
# How forming + PDF grows with the document, as the user runs it: the processor time (user +
# system seconds, best of RUNS) of `ostrim -fpdf` on a specification of variant A of 1,000, 4,000
# and 16,000 content rows and on a register of purchased items (A3) of 2,000, 8,000 and 32,000,
# each workbook made by its forming benchmark (--make) and formed from a fresh copy every run,
# with the growth for 4 times the rows. Then the title-block window's sheet count on the formed
# specifications (forming_a4_bench's BM_FormedA4PagesCount: what the window's activation reads of
# a formed worksheet).
#
#   bench/forming_scale.sh     (RUNS=3; BUILD_DIR=build/release; SPEC_SIZES="1000 4000 16000";
#                               REGISTER_SIZES="2000 8000 32000")
#
# The machine's load moves the figures: each size's runs are taken together, the best one kept.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
runs=${RUNS:-3}
spec_sizes=${SPEC_SIZES:-1000 4000 16000}
register_sizes=${REGISTER_SIZES:-2000 8000 32000}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTRIM_SANITIZE=OFF >/dev/null
cmake --build "$build" -j4 --target ostrim ostrim_template forming_a4_bench forming_a3_bench >/dev/null
bin=$build/bin

# shellcheck source=bench/sample_project.sh
source "$root/bench/sample_project.sh"
sandbox_setup

# cpu BENCH SHEET ROWS: the best processor seconds of `ostrim -fpdf` over the runs, each on a
# fresh copy of the workbook, and the pages of its PDF.
cpu() {
  local bench=$1 sheet=$2 rows=$3 made="$work/made-$1-$3.xlsx" seconds="" pages=""
  "$bin/$bench" --make "$made" "$rows" 2>/dev/null
  for _ in $(seq "$runs"); do
    rm -rf "$work/run"
    mkdir -p "$work/run"
    cp "$made" "$work/run/book.xlsx"
    seconds+=$(cpu_seconds "$bin/ostrim" -fpdf --workbook "$work/run/book.xlsx" --sheet "$sheet")$'\n'
    local pdf
    pdf=$(find "$work/run" -maxdepth 1 -name "$sheet *.pdf" -print -quit)
    [ -n "$pdf" ] || { echo "forming_scale: no PDF of $bench $rows" >&2; exit 1; }
    pages=$(pdfinfo "$pdf" 2>/dev/null | awk '/^Pages:/ { print $2 }')
  done
  echo "$(printf '%s' "$seconds" | best) ${pages:-?}"
}

report() {
  local title=$1 bench=$2 sheet=$3
  shift 3
  echo "$title: ostrim -fpdf, processor seconds, best of $runs"
  printf '%8s %9s %7s %12s\n' rows seconds pages "x (4x rows)"
  local previous=""
  for n in "$@"; do
    read -r s pages < <(cpu "$bench" "$sheet" "$n")
    local growth="-"
    [ -n "$previous" ] && growth=$(awk -v a="$s" -v b="$previous" 'BEGIN { printf "%.2f", a / b }')
    printf '%8s %9s %7s %12s\n' "$n" "$s" "$pages" "$growth"
    previous=$s
  done
}

echo "nproc $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg)"
# shellcheck disable=SC2086
report "Specification (A4)" forming_a4_bench "АБВГ.123456.001" $spec_sizes
# shellcheck disable=SC2086
report "Register of purchased items (A3)" forming_a3_bench "АБВГ.123456.001ВП" $register_sizes
echo "aim: at most x4.4 for 4x the rows"
echo
echo "Sheet count of the title-block window's activation on a formed specification:"
"$bin/forming_a4_bench" --benchmark_filter=PagesCount 2>/dev/null | grep BM_
echo "aim: under 1 s at 16,000 rows"
