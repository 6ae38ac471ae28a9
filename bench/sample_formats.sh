#!/bin/bash
# How many cell formats (cellXfs) the sample project's workbook holds as the program works on it:
# as made, after one `ostrim -fpdf` of its specification, after three, and after -form, -disb,
# -form (forming, disbanding and forming again). The file should hold the formats its cells show:
# repeated runs leave it about where one left it. Prints the counts and the ratios to one run.
#
#   bench/sample_formats.sh BIN     BIN: a build's bin folder (e.g. build/release/bin)
set -euo pipefail
source "$(dirname "$0")/sample_project.sh"
[ $# -eq 1 ] || { echo "usage: $0 BIN" >&2; exit 2; }
sample_setup "$1"

run() { cpu_seconds "${ostrim[@]}" "$1" --workbook "$book" --sheet "$spec" >/dev/null; }

sample_fresh "$work/run"
made=$(cell_formats "$book")
run -fpdf
one=$(cell_formats "$book")
run -fpdf
run -fpdf
three=$(cell_formats "$book")
sample_fresh "$work/run"
run -form
run -disb
run -form
again=$(cell_formats "$book")
echo "as made                  $made"
echo "after one -fpdf          $one"
echo "after three -fpdf        $three   x$(ratio "$three" "$one") of one"
echo "after -form -disb -form  $again   x$(ratio "$again" "$one") of one"
