# Sourced by the comparison scripts of bench/: whole-process figures of a command.
#
#   timed FILE COMMAND...   runs the command under /usr/bin/time -v and appends its wall seconds
#                           and peak memory in kilobytes ("seconds kilobytes") to FILE; a command
#                           that fails ends the script with its output
#   median                  the median of the numbers on stdin, one a line
# The caller sets $work, a folder of its own.

timed() {
  local out=$1
  shift
  /usr/bin/time -v "$@" >"$work/cmd.out" 2>"$work/time.txt" || {
    echo "$(basename "$0"): failed: $*" >&2
    cat "$work/cmd.out" "$work/time.txt" >&2
    exit 1
  }
  local wall kb
  wall=$(grep "Elapsed (wall clock)" "$work/time.txt" | awk '{print $NF}')
  kb=$(grep "Maximum resident set size" "$work/time.txt" | awk '{print $NF}')
  echo "$(echo "$wall" | awk -F: '{ if (NF == 3) print $1*3600 + $2*60 + $3; else print $1*60 + $2 }') $kb" >>"$out"
}

median() { sort -g | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
