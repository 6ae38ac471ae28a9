#!/usr/bin/env bash
# Loading and saving a workbook of 100,000 rows x 10 columns (five columns of numbers, four of
# texts, one of formulas), compared in one run: the engine (xlsx_bench --roundtrip), Debian's
# python3-openpyxl (load_workbook + save, run with /usr/bin/python3) and LibreOffice's headless
# conversion of the same file to .xlsx (soffice --convert-to xlsx, which loads and saves it).
# Each is run three times; the table gives the median wall time and peak memory
# (/usr/bin/time -v) and how many times faster the engine is.
#
# LibreOffice is installed by this script when soffice is missing (apt-get, as root); nothing
# else needs it. BUILD_DIR picks the build folder (default build/bench, a Release build).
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

# measure LABEL COMMAND...: runs the command $runs times; prints "seconds megabytes" (medians).
measure() {
  local label=$1
  shift
  local times=() mems=()
  for _ in $(seq "$runs"); do
    /usr/bin/time -v "$@" >"$work/out.txt" 2>"$work/time.txt" || {
      echo "xlsx_compare: $label failed:" >&2
      cat "$work/out.txt" "$work/time.txt" >&2
      exit 1
    }
    local wall kb
    wall=$(grep "Elapsed (wall clock)" "$work/time.txt" | awk '{print $NF}')
    kb=$(grep "Maximum resident set size" "$work/time.txt" | awk '{print $NF}')
    times+=("$(echo "$wall" | awk -F: '{ if (NF == 3) print $1*3600 + $2*60 + $3; else print $1*60 + $2 }')")
    mems+=("$kb")
    if [ "$label" = engine ]; then cat "$work/out.txt" >&2; fi
  done
  local t m
  t=$(printf '%s\n' "${times[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
  m=$(printf '%s\n' "${mems[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
  echo "$t $((m / 1024))"
}

read -r ours_s ours_mb < <(measure engine "$bench" --roundtrip "$work/in.xlsx" "$work/ours.xlsx")
read -r py_s py_mb < <(measure openpyxl /usr/bin/python3 -c \
  'import sys, openpyxl; wb = openpyxl.load_workbook(sys.argv[1]); wb.save(sys.argv[2])' \
  "$work/in.xlsx" "$work/openpyxl.xlsx")

# LibreOffice makes its profile on the first start; a warm-up conversion keeps that out.
profile="file://$work/lo-profile"
mkdir -p "$work/lo" "$work/warm"
"$bench" --make "$work/warm/small.xlsx" 10 >/dev/null
soffice -env:UserInstallation="$profile" --headless --norestore --convert-to xlsx --outdir "$work/warm/out" \
  "$work/warm/small.xlsx" >/dev/null 2>&1 || true
read -r lo_s lo_mb < <(measure libreoffice soffice -env:UserInstallation="$profile" --headless --norestore \
  --convert-to xlsx --outdir "$work/lo" "$work/in.xlsx")
[ -s "$work/lo/in.xlsx" ] || { echo "xlsx_compare: LibreOffice wrote no file" >&2; exit 1; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
printf '\n%-12s %10s %10s %18s\n' "load+save" "seconds" "peak MB" "engine faster by"
printf '%-12s %10s %10s %18s\n' engine "$ours_s" "$ours_mb" "-"
printf '%-12s %10s %10s %17sx\n' openpyxl "$py_s" "$py_mb" "$(ratio "$py_s" "$ours_s")"
printf '%-12s %10s %10s %17sx\n' LibreOffice "$lo_s" "$lo_mb" "$(ratio "$lo_s" "$ours_s")"
echo "aims: 15x faster than openpyxl, 5x faster than LibreOffice, under 150 MB"
