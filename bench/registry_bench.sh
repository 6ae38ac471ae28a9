#!/bin/bash
# The program with a large designation registry beside it against the sample database: the
# processor seconds (user + system) of the whole `ostrim` process, best of 3, of
#   -fpdf   `ostrim -fpdf --workbook БП-24.xlsx --sheet АБВГ.436234.001` on the sample project
#           (as scripts/demo runs it), from a fresh copy of the project each time;
#   picker  `ostrim БП-24.xlsx` on a display of its own (scripts/xsession, openbox): the
#           specification disbanded (F3: the picker takes entries into a data-entry worksheet), the
#           database picker opened from the title-block window (F11), one click on "Детали", the
#           picker closed, the spreadsheet window closed (Alt+F4, "Нет" to saving), until the
#           process ends.
# Each runs from a program folder of its own (the program, its template, the database as
# BAZA.sqlite) with temporary HOME and XDG folders, under ru_RU.UTF-8. Prints the figures, their
# ratio and the machine's processor count.
#
#   registry_bench.sh BIN_DIR [LARGE_DATABASE]
#   registry_bench.sh --paired BEFORE_BIN_DIR BIN_DIR [LARGE_DATABASE]      (ROUNDS=6)
#
# BIN_DIR is a build's bin folder (ostrim, ostrim.xltx, BAZA.sqlite, ostrim-sampleproject). The
# large database is made by BIN_DIR/make_registry_database (50,000 designations more than the
# sample) unless given; give the same file to time two builds against each other. --paired times
# the picker run of two builds on the large database in ROUNDS rounds, the two one after the other
# in each round (in turn which first), each from a fresh copy of the database and the project (the
# picker's close writes the specification's documents into it): each round's figures and ratio
# (BIN_DIR against BEFORE_BIN_DIR), then the medians.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" = "--picker-run" ]; then
  # One picker run on the display of scripts/xsession: prints the process's processor seconds.
  program=$2 book=$3 times=$4
  /usr/bin/time -f "%U %S" -o "$times" "$program" "$book" >/dev/null 2>&1 &
  timer=$!
  pid=""
  for _ in $(seq 1 100); do
    pid=$(pgrep -P "$timer" || true)
    [ -n "$pid" ] && break
    sleep 0.05
  done
  ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null; }
  # At rest: no processor time used over a quarter of a second.
  settle() {
    local last now
    last=$(ticks) || return 0
    for _ in $(seq 1 600); do
      sleep 0.25
      now=$(ticks) || return 0
      [ "$now" = "$last" ] && return 0
      last=$now
    done
    echo "registry_bench: the program is still busy" >&2
    return 1
  }
  window() {  # the id of a visible window of the program whose name matches, waiting for it
    local id
    for _ in $(seq 1 600); do
      id=$(xdotool search --all --onlyvisible --pid "$pid" --name "$1" 2>/dev/null | tail -1) || true
      [ -n "$id" ] && { echo "$id"; return 0; }
      sleep 0.1
    done
    echo "registry_bench: no window named /$1/" >&2
    return 1
  }
  click() {  # a click at a point of a window's client area
    local x y
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "x=" $NF } /Absolute upper-left Y/ { print "y=" $NF }')"
    xdotool mousemove --sync $((x + $2)) $((y + $3)) click 1
    settle
  }
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  title=$(window '^Острим [0-9]')
  sheet=$(window '— Острим$')
  settle
  xdotool windowactivate --sync "$title"
  settle
  xdotool key F3
  settle
  picker=""
  for _ in 1 2 3; do  # the key again if the title-block window had not yet taken it
    title=$(window '^Острим [0-9]')
    xdotool windowactivate --sync "$title"
    settle
    xdotool key F11
    for _ in $(seq 1 100); do
      picker=$(comm -23 <(xdotool search --all --onlyvisible --pid "$pid" --name . | sort) \
                        <(xdotool search --all --onlyvisible --pid "$pid" --name '^Острим [0-9]|— Острим$' | sort) |
               tail -1) || true
      [ -n "$picker" ] && break 2
      sleep 0.1
    done
  done
  [ -n "$picker" ] || { echo "registry_bench: no picker window" >&2; exit 1; }
  settle
  click "$picker" 447 219  # "Детали" in the section tree, the tree as the picker opens it
  click "$picker" 634 636  # "Закрыть"
  xdotool windowactivate --sync "$sheet" key alt+F4
  for _ in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || break
    # A question on closing: "Нет", nothing was changed that should be kept.
    box=$(xdotool search --all --onlyvisible --pid "$pid" --name '^Острим$' 2>/dev/null | tail -1) || true
    if [ -n "$box" ]; then xdotool windowactivate --sync "$box" key Tab space; fi
    sleep 0.1
  done
  trap - EXIT
  kill -0 "$pid" 2>/dev/null && { echo "registry_bench: the program did not end" >&2; kill "$pid"; exit 1; }
  wait "$timer" || true
  exit 0
fi

before=""
if [ "${1:-}" = "--paired" ]; then
  [ $# -ge 3 ] || set -- --usage
  before="$(cd "$2" && pwd)"
  shift 2
fi
if [ $# -lt 1 ] || [ $# -gt 2 ] || [ "$1" = "--usage" ]; then
  echo "usage: registry_bench.sh BIN_DIR [LARGE_DATABASE]" >&2
  echo "       registry_bench.sh --paired BEFORE_BIN_DIR BIN_DIR [LARGE_DATABASE]   (ROUNDS=6)" >&2
  exit 2
fi
bin="$(cd "$1" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache \
       XDG_STATE_HOME=$work/state XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

large="${2:-}"
if [ -z "$large" ]; then
  large=$work/large.sqlite
  QT_QPA_PLATFORM=offscreen "$bin/make_registry_database" "$large"
fi
for kind in sample large; do
  mkdir -p "$work/$kind"
  cp "$bin/ostrim" "$bin/ostrim.xltx" "$work/$kind/"
done
cp "$bin/BAZA.sqlite" "$work/sample/BAZA.sqlite"
cp "$large" "$work/large/BAZA.sqlite"
QT_QPA_PLATFORM=offscreen "$bin/ostrim-sampleproject" --force "$work/project" >/dev/null 2>&1
book=РАЗРАБОТКА/БП-24/БП-24.xlsx

fresh() {  # a fresh copy of the sample project; prints its workbook
  rm -rf "$work/run"
  cp -r "$work/project" "$work/run"
  echo "$work/run/$book"
}
cpu() {  # processor seconds of a command
  /usr/bin/time -f "%U %S" -o "$work/time.txt" "$@" >/dev/null 2>&1 || {
    echo "registry_bench: failed: $*" >&2
    exit 1
  }
  LC_ALL=C awk '{ printf "%.2f\n", $1 + $2 }' "$work/time.txt"
}
best() { LC_ALL=C sort -g | head -1; }
median() { LC_ALL=C sort -g | LC_ALL=C awk '{ a[NR] = $1 } END { print (a[int((NR + 1) / 2)] + a[int(NR / 2) + 1]) / 2 }'; }
time_picker() {  # processor seconds of one picker run of a program folder's program
  "$root/scripts/xsession" -- "$0" --picker-run "$1/ostrim" "$(fresh)" "$work/time.txt" >&2
  LC_ALL=C awk '{ printf "%.2f\n", $1 + $2 }' "$work/time.txt"
}

if [ -n "$before" ]; then
  mkdir -p "$work/before" "$work/after"
  cp "$before/ostrim" "$before/ostrim.xltx" "$work/before/"
  cp "$bin/ostrim" "$bin/ostrim.xltx" "$work/after/"
  rounds=${ROUNDS:-6}
  echo "nproc $(nproc), load $(cut -d' ' -f1-3 /proc/loadavg); picker runs on the large database"
  printf '%5s %8s %8s %7s\n' round before after ratio
  : >"$work/rounds"
  for i in $(seq "$rounds"); do
    order="before after"
    [ $((i % 2)) -eq 0 ] && order="after before"
    declare -A took=()
    for kind in $order; do
      cp "$large" "$work/$kind/BAZA.sqlite"
      took[$kind]=$(time_picker "$work/$kind")
    done
    LC_ALL=C awk -v b="${took[before]}" -v a="${took[after]}" 'BEGIN { printf "%s %s %.3f\n", b, a, a / b }' \
      >>"$work/rounds"
    LC_ALL=C awk -v i="$i" '{ l = $0 } END { split(l, f, " "); printf "%5s %8s %8s %7.2f\n", i, f[1], f[2], f[3] }' \
      "$work/rounds"
  done
  LC_ALL=C awk -v b="$(cut -d' ' -f1 "$work/rounds" | median)" -v a="$(cut -d' ' -f2 "$work/rounds" | median)" \
    -v r="$(cut -d' ' -f3 "$work/rounds" | median)" \
    'BEGIN { printf "median  before %.2f s   after %.2f s   ratio of medians %.2f   median ratio %.2f\n", b, a, a / b, r }'
  exit 0
fi

declare -A fpdf picker
for kind in sample large; do
  fpdf[$kind]=$(for _ in 1 2 3; do
    QT_QPA_PLATFORM=offscreen DISPLAY= cpu "$work/$kind/ostrim" -fpdf --workbook "$(fresh)" --sheet АБВГ.436234.001
  done | best)
  picker[$kind]=$(for _ in 1 2 3; do time_picker "$work/$kind"; done | best)
done

designations=$(/usr/bin/python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT count(*) FROM REGISTRY").fetchone()[0])' "$work/large/BAZA.sqlite")
echo "nproc $(nproc); the large database: $designations designations"
for what in fpdf picker; do
  declare -n figures=$what
  LC_ALL=C awk -v w="$what" -v s="${figures[sample]}" -v l="${figures[large]}" \
    'BEGIN { printf "%-7s sample %.2f s   large %.2f s   ratio %.2f\n", w, s, l, l / s }'
done
