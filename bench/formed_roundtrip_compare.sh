#!/usr/bin/env bash
# Two builds of the program on the same untouched documents, side by side: one document of each
# kind that make_kind_workbooks makes, each on a fresh copy, through
#   -fpdf -renum -form -pdf -disb -form -disb -fpdf -form
# with each build; after every step the exit codes, the workbooks (sheetctl dump: values,
# formats, heights, widths, merges, page setup, names, breaks) and the PDFs written (pdftotext
# -layout, and every page at 50 dpi compared pixel by pixel) of the two builds are compared.
# Prints every difference and ends with 1 when there is one.
#
#   bench/formed_roundtrip_compare.sh NEW_BIN OLD_BIN [KIND...]
#
# NEW_BIN and OLD_BIN are two builds' bin folders (ostrim, sheetctl, BAZA.sqlite, ostrim.xltx);
# NEW_BIN also needs make_kind_workbooks (the bench's target), whose workbooks both builds get.
# KIND names folders of make_kind_workbooks to run (all by default). STEPS, when set, is another
# list of switches to run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=bench/sample_project.sh
source "$here/sample_project.sh"

[ $# -ge 2 ] || { echo "usage: $(basename "$0") NEW_BIN OLD_BIN [KIND...]" >&2; exit 2; }
new=$(cd "$1" && pwd)
old=$(cd "$2" && pwd)
shift 2
for bin in "$new" "$old"; do
  for f in ostrim sheetctl BAZA.sqlite ostrim.xltx; do
    [ -e "$bin/$f" ] || { echo "$(basename "$0"): no $f in $bin" >&2; exit 2; }
  done
done
[ -x "$new/make_kind_workbooks" ] || { echo "$(basename "$0"): no make_kind_workbooks in $new" >&2; exit 2; }

sandbox_setup
read -r -a steps <<<"${STEPS:--fpdf -renum -form -pdf -disb -form -disb -fpdf -form}"

# The program of a build in a program folder of its own, with the sample database and template.
for build in new old; do
  bin=${!build}
  mkdir -p "$work/program-$build"
  cp "$bin/ostrim" "$bin/BAZA.sqlite" "$bin/ostrim.xltx" "$work/program-$build/"
done

"$new/make_kind_workbooks" "$work/kinds" >"$work/kinds.txt" 2>"$work/make.err" || {
  cat "$work/make.err" >&2
  exit 1
}

# One build's run of the steps on a fresh copy of a kind: exit codes, dumps and PDFs under $out.
run_build() {
  local build=$1 kind=$2 workbook=$3 sheet=$4
  local out=$work/out/$build/$kind
  rm -rf "$work/copy-$build"
  cp -r "$work/kinds/$kind" "$work/copy-$build"
  local copy=$work/copy-$build/${workbook#"$work/kinds/$kind/"}
  mkdir -p "$out"
  local n=0
  for step in "${steps[@]}"; do
    n=$((n + 1))
    local code=0
    (cd "$work/program-$build" &&
      env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 ./ostrim "$step" --workbook "$copy" --sheet "$sheet") \
      >"$out/$n.out" 2>&1 </dev/null || code=$?
    echo "$n $step exit $code" >>"$out/codes.txt"
    "$new/sheetctl" dump "$copy" >"$out/$n.dump" 2>/dev/null
    if [ "$step" = -fpdf ] || [ "$step" = -pdf ]; then
      local pdf
      pdf=$(find "$work/copy-$build" -name '*.pdf' | head -1)
      if [ -n "$pdf" ]; then
        mv "$pdf" "$out/$n.pdf"
        pdftotext -layout "$out/$n.pdf" "$out/$n.txt"
        pdftoppm -r 50 -png "$out/$n.pdf" "$out/$n-page"
      fi
    fi
  done
}

differences=0
differ() {
  echo "$*"
  differences=$((differences + 1))
}

while IFS=$'\t' read -r workbook sheet; do
  kind=${workbook#"$work/kinds/"}
  kind=${kind%%/*}
  if [ $# -gt 0 ] && ! printf '%s\n' "$@" | grep -qx "$kind"; then continue; fi
  run_build new "$kind" "$workbook" "$sheet"
  run_build old "$kind" "$workbook" "$sheet"
  a=$work/out/new/$kind
  b=$work/out/old/$kind
  cmp -s "$a/codes.txt" "$b/codes.txt" || differ "$kind: exit codes: $(paste -d'|' "$a/codes.txt" "$b/codes.txt" | tr '\n' ' ')"
  pdfs=0
  for n in $(seq 1 ${#steps[@]}); do
    step=${steps[$((n - 1))]}
    if ! diff -q "$a/$n.dump" "$b/$n.dump" >/dev/null; then
      differ "$kind: step $n ($step): the workbooks differ:"
      diff "$b/$n.dump" "$a/$n.dump" | head -20 || true
    fi
    [ -e "$a/$n.pdf" ] || [ -e "$b/$n.pdf" ] || continue
    if [ ! -e "$a/$n.pdf" ] || [ ! -e "$b/$n.pdf" ]; then
      differ "$kind: step $n ($step): a PDF from one build only"
      continue
    fi
    pdfs=$((pdfs + 1))
    diff -q "$a/$n.txt" "$b/$n.txt" >/dev/null || differ "$kind: step $n ($step): the PDFs' texts differ"
    pages_a=$(ls "$a/$n"-page-*.png | wc -l)
    pages_b=$(ls "$b/$n"-page-*.png | wc -l)
    [ "$pages_a" = "$pages_b" ] || differ "$kind: step $n ($step): $pages_a pages against $pages_b"
    for png in "$a/$n"-page-*.png; do
      other=$b/$(basename "$png")
      [ -e "$other" ] || continue
      pixels=$(compare -metric AE "$png" "$other" null: 2>&1 || true)
      [ "$pixels" = 0 ] || differ "$kind: step $n ($step): $(basename "$png"): $pixels pixels differ"
    done
  done
  echo "$kind: $(wc -l <"$a/codes.txt") steps, $pdfs PDFs compared, exit codes $(awk '{print $4}' "$a/codes.txt" | tr '\n' ' ')"
done <"$work/kinds.txt"

if [ "$differences" -gt 0 ]; then
  echo "$differences differences"
  exit 1
fi
echo "no differences"
