#!/bin/bash
# The demo's job as the user runs it: `ostrim -fpdf --workbook БП-24.xlsx --sheet <specification>`
# (forming, then the PDF) against `ostrim -form` alone, on the sample project of scripts/demo,
# each run on a fresh copy of the project, headless, in a sandbox of its own. Prints the processor
# seconds (user + system) of each, the best of RUNS runs (3), and the ratio fpdf / form.
#
#   bench/fpdf_vs_form.sh BIN     BIN: a Release build's bin folder (e.g. build/release/bin)
set -euo pipefail
source "$(dirname "$0")/sample_project.sh"
[ $# -eq 1 ] || { echo "usage: $0 BIN" >&2; exit 2; }
sample_setup "$1"
runs=${RUNS:-3}

: >"$work/form" >"$work/fpdf"
for _ in $(seq "$runs"); do
  for switch in form fpdf; do
    sample_fresh "$work/run"
    cpu_seconds "${ostrim[@]}" "-$switch" --workbook "$book" --sheet "$spec" >>"$work/$switch"
  done
done
form=$(best <"$work/form")
fpdf=$(best <"$work/fpdf")
echo "ostrim -form  $form s   (runs: $(paste -sd' ' "$work/form"))"
echo "ostrim -fpdf  $fpdf s   (runs: $(paste -sd' ' "$work/fpdf"))"
echo "fpdf / form   x$(ratio "$fpdf" "$form")   best of $runs, processor seconds, nproc $(nproc)"
