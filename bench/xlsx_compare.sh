#!/usr/bin/env bash
# Loading and saving a workbook of 100,000 rows x 10 columns (five columns of numbers, four of
# texts, one of formulas "=A1+B1"), compared in one run on this machine:
#
#   engine        xlsx_bench --roundtrip: the file as our own save writes it, loaded and saved
#   openpyxl      Debian's python3-openpyxl, load_workbook + save (run with /usr/bin/python3)
#   LibreOffice   its headless conversion of the same file to .xlsx (soffice --convert-to xlsx,
#                 which loads and saves it)
#   engine on LO  xlsx_bench --roundtrip of the file as LibreOffice writes it (no shared
#                 formulas, attributes on every row and cell), against the engine on its own file
#
#   bench/xlsx_compare.sh           (RUNS=3 by default; BUILD_DIR=build/bench, a Release build)
#
# The runs go round the four in turn; each figure is the median wall time and peak memory
# (/usr/bin/time -v) of its runs, and each ratio the median of the ratios of the runs (a slower
# stretch of the machine falls on both sides of a ratio). Then the heap a loaded cell holds, for
# numbers and for texts (xlsx_bench --bytes-per-cell).
#
# LibreOffice (Debian's libreoffice-calc-nogui, which scripts/install-deps installs for the tests)
# is installed here too when soffice is missing.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/bench}
runs=${RUNS:-3}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOSTRIM_SANITIZE=OFF >/dev/null
cmake --build "$build" --target xlsx_bench -j4 >/dev/null
bench=$build/bin/xlsx_bench

if ! command -v soffice >/dev/null 2>&1; then
  echo "xlsx_compare: installing LibreOffice (Calc, no GUI) for the comparison" >&2
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends libreoffice-calc-nogui >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

"$bench" --make "$work/in.xlsx"
echo "workbook: $(du -h "$work/in.xlsx" | cut -f1) on disk, 100000 rows x 10 columns"

# LibreOffice makes its profile on the first start; a warm-up conversion keeps that out. Its
# conversion of the workbook is also the file "as LibreOffice writes it".
profile="file://$work/lo-profile"
lo() { soffice -env:UserInstallation="$profile" --headless --norestore "$@"; }
mkdir -p "$work/lo" "$work/written"
lo --convert-to xlsx --outdir "$work/written" "$work/in.xlsx" >/dev/null 2>&1 || true
[ -s "$work/written/in.xlsx" ] || { echo "xlsx_compare: LibreOffice wrote no file" >&2; exit 1; }
mv "$work/written/in.xlsx" "$work/lo-written.xlsx"

. "$root/bench/timing.sh"

labels=(engine openpyxl libreoffice engine-lo)
for l in "${labels[@]}"; do : >"$work/$l"; done
for _ in $(seq "$runs"); do
  timed "$work/engine" "$bench" --roundtrip "$work/in.xlsx" "$work/ours.xlsx"
  timed "$work/openpyxl" /usr/bin/python3 -c \
    'import sys, openpyxl; wb = openpyxl.load_workbook(sys.argv[1]); wb.save(sys.argv[2])' \
    "$work/in.xlsx" "$work/openpyxl.xlsx"
  timed "$work/libreoffice" soffice -env:UserInstallation="$profile" --headless --norestore \
    --convert-to xlsx --outdir "$work/lo" "$work/in.xlsx"
  [ -s "$work/lo/in.xlsx" ] || { echo "xlsx_compare: LibreOffice wrote no file" >&2; exit 1; }
  timed "$work/engine-lo" "$bench" --roundtrip "$work/lo-written.xlsx" "$work/ours-lo.xlsx"
done

seconds() { awk '{ print $1 }' "$work/$1" | median; }
megabytes() { awk '{ print $2 }' "$work/$1" | median | awk '{ print int($1 / 1024) }'; }
# ratio A B: the median over the runs of A's time over B's.
ratio() { paste "$work/$1" "$work/$2" | awk '{ print $1 / $3 }' | median | awk '{ printf "%.1f", $1 }'; }

printf '\n%-34s %9s %9s %18s\n' "load+save, medians of $runs runs" seconds "peak MB" "engine faster by"
printf '%-34s %9s %9s %18s\n' "engine" "$(seconds engine)" "$(megabytes engine)" "-"
printf '%-34s %9s %9s %17sx\n' "openpyxl" "$(seconds openpyxl)" "$(megabytes openpyxl)" "$(ratio openpyxl engine)"
printf '%-34s %9s %9s %17sx\n' "LibreOffice" "$(seconds libreoffice)" "$(megabytes libreoffice)" \
  "$(ratio libreoffice engine)"
printf '%-34s %9s %9s %18s\n' "engine, the file LibreOffice wrote" "$(seconds engine-lo)" "$(megabytes engine-lo)" \
  "$(ratio engine-lo engine)x its own"
echo "aims: 30x faster than openpyxl, 15x faster than LibreOffice, under 100 MB; LibreOffice's file within 1.3x"
echo
"$bench" --bytes-per-cell
