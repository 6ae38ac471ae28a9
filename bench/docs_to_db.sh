#!/bin/bash
# DocsToDB of the database picker's close, for 80 and 320 new documents, in pairs: the program's
# grouping of documents into commits against the whole list in one transaction (the least a
# list's writing can cost), each pair from fresh copies of a large database, the two runs one
# after the other (in turn which first), on one processor (taskset). For each list: every round's
# figures, then the medians of
#   in process     the wall and processor seconds of DocsToDB alone (docs_to_db's own figures);
#   whole process  the wall and processor seconds (user + system) of the docs_to_db process: the
#                  program's database start-up on the large database, DocsToDB, the end;
# and the median of each round's ratio (grouped / one, the two runs of a round side by side). The
# machine's load average is printed before and after: figures taken under load tell little of the
# wall time, the processor seconds hold better.
#
#   docs_to_db.sh BIN_DIR [LARGE_DATABASE]       (ROUNDS=5, CPU=2, VARIANTS="grouped one")
#
# BIN_DIR is a Release build's bin folder (docs_to_db, make_registry_database). The large database
# (50,000 designations more than the sample) is made by BIN_DIR/make_registry_database unless
# given. VARIANTS="grouped one each" adds a commit per document.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: docs_to_db.sh BIN_DIR [LARGE_DATABASE]   (ROUNDS=5, CPU=2, VARIANTS=\"grouped one\")" >&2
  exit 2
fi
bin="$(cd "$1" && pwd)"
rounds=${ROUNDS:-5}
cpu=${CPU:-2}
read -r -a variants <<<"${VARIANTS:-grouped one}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LC_ALL=C QT_QPA_PLATFORM=offscreen

large="${2:-}"
if [ -z "$large" ]; then
  large=$work/large.sqlite
  "$bin/make_registry_database" "$large" >/dev/null
fi

median() { sort -g | awk '{ a[NR] = $1 } END { print (a[int((NR + 1) / 2)] + a[int(NR / 2) + 1]) / 2 }'; }
# One run of a variant: prints "in-wall in-cpu whole-wall whole-cpu", the whole process's figures
# taken by python (its wall clock around the process, the process's own user and system time as
# wait4 gives them), finer than /usr/bin/time's.
run() {
  local folder=$work/$1
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$large" "$folder/BAZA.sqlite"
  sync "$folder/BAZA.sqlite"
  /usr/bin/python3 -c '
import os, sys, time
read, write = os.pipe()
began = time.perf_counter()
pid = os.posix_spawnp(sys.argv[1], sys.argv[1:], os.environ, file_actions=[(os.POSIX_SPAWN_DUP2, write, 1)])
os.close(write)
with os.fdopen(read) as out:
    inside = out.read().split()
_, status, used = os.wait4(pid, 0)
wall = time.perf_counter() - began
if os.waitstatus_to_exitcode(status) != 0 or len(inside) != 4:
    sys.exit("docs_to_db failed")
print(inside[1], inside[3], "%.4f" % wall, "%.4f" % (used.ru_utime + used.ru_stime))
' taskset -c "$cpu" "$bin/docs_to_db" --documents "$2" --grouping "$1" "$folder"
}

echo "nproc $(nproc), processor $cpu, load $(cut -d' ' -f1-3 /proc/loadavg); $rounds rounds"
for documents in 80 320; do
  echo
  echo "$documents documents         in process (s)          whole process (s)"
  printf '%5s %-12s %10s %10s %10s %10s\n' round variant wall cpu wall cpu
  : >"$work/figures"
  for i in $(seq "$rounds"); do
    order=("${variants[@]}")
    [ $((i % 2)) -eq 0 ] && order=($(printf '%s\n' "${variants[@]}" | tac))
    for v in "${order[@]}"; do
      figures=$(run "$v" "$documents")
      echo "$v $figures" >>"$work/figures"
      printf '%5s %-12s %10s %10s %10s %10s\n' "$i" "$v" $figures
    done
  done
  for v in "${variants[@]}"; do
    for column in 2 3 4 5; do
      awk -v v="$v" -v c="$column" '$1 == v { print $c }' "$work/figures" | median >"$work/median.$v.$column"
      # The ratio to one transaction within each round, the two runs side by side.
      paste <(awk -v v="$v" -v c="$column" '$1 == v { print $c }' "$work/figures") \
            <(awk -v c="$column" '$1 == "one" { print $c }' "$work/figures") |
        awk '{ print ($2 > 0 ? $1 / $2 : 0) }' | median >"$work/ratio.$v.$column"
    done
  done
  printf '%-18s %10s %10s %10s %10s\n' median "in wall" "in cpu" "whole wall" "whole cpu"
  for v in "${variants[@]}"; do
    printf '%-18s %10.4f %10.4f %10.4f %10.4f\n' "$v" "$(cat "$work/median.$v.2")" "$(cat "$work/median.$v.3")" \
      "$(cat "$work/median.$v.4")" "$(cat "$work/median.$v.5")"
  done
  for v in "${variants[@]}"; do
    [ "$v" = one ] && continue
    printf '%-18s %10s %10s %10s %10s\n' "$v / one" $(for c in 2 3 4 5; do
      awk -v r="$(cat "$work/ratio.$v.$c")" 'BEGIN { printf "x%.2f ", r }'
    done)
  done
done
echo
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
