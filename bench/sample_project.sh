# Sourced by the scripts of bench/ that run the program on the demo's sample project, and by
# those that run it headless on workbooks of their own (sandbox_setup, cpu_seconds, best).
#
#   sandbox_setup            makes a sandbox of the script's own: $work, removed at exit, with
#                            HOME and XDG folders inside it, so that no user settings are read or
#                            touched, and the program headless (offscreen); the script's tools
#                            and the program run in the C locale
#   sample_setup BIN         checks BIN (a build's bin folder: ostrim, ostrim-sampleproject,
#                            sheetctl, BAZA.sqlite, ostrim.xltx) and makes the sandbox; sets
#                            $bin, and $ostrim (an array) to the command of the program in the
#                            locale of a Russian desk (ru_RU.UTF-8)
#   sample_fresh DIR         a fresh sample project under DIR (made once, then copied); sets
#                            $book (the workbook) and $spec (its specification's worksheet)
#   cpu_seconds COMMAND...   runs the command and prints the processor seconds (user + system) it
#                            used; a command that fails ends the script with its output
#   best                     the least of the numbers on stdin, one a line
#   cell_formats FILE        how many cell formats (cellXfs) a workbook file holds
#   ratio A B                A / B to two places

sample_setup() {
  bin=$(cd "$1" && pwd)
  for f in ostrim ostrim-sampleproject sheetctl BAZA.sqlite ostrim.xltx; do
    if [ ! -e "$bin/$f" ]; then
      echo "$(basename "$0"): no $f in $bin (build the targets ostrim ostrim-sampleproject sheetctl" \
           "ostrim_template ostrim_sample_database)" >&2
      exit 2
    fi
  done
  sandbox_setup
  ostrim=(env LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 "$bin/ostrim")
}

sandbox_setup() {
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work"/{home,config,data,state,cache,runtime}
  chmod 700 "$work/runtime"
  export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
         XDG_STATE_HOME=$work/state XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
  export QT_QPA_PLATFORM=offscreen LANG=C LC_ALL=C
  unset DISPLAY WAYLAND_DISPLAY
}

sample_fresh() {
  local dir=$1
  if [ ! -d "$work/sample" ]; then
    local made
    made=$("$bin/ostrim-sampleproject" --force "$work/sample" 2>/dev/null)
    mapfile -t sample_lines <<<"$made"
  fi
  rm -rf "$dir"
  cp -r "$work/sample" "$dir"
  book=$dir/${sample_lines[0]#"$work/sample/"}
  spec=${sample_lines[1]}
}

cpu_seconds() {
  /usr/bin/time -f "%U %S" -o "$work/time.txt" "$@" >"$work/cmd.out" 2>&1 || {
    echo "$(basename "$0"): failed: $*" >&2
    cat "$work/cmd.out" >&2
    exit 1
  }
  awk '{ printf "%.2f\n", $1 + $2 }' "$work/time.txt"
}

best() { sort -g | head -n 1; }

cell_formats() {
  /usr/bin/python3 - "$1" <<'PY'
import re, sys, zipfile
styles = zipfile.ZipFile(sys.argv[1]).read("xl/styles.xml").decode("utf-8")
cell_xfs = re.search(r"<cellXfs\b[^>]*>(.*?)</cellXfs>", styles, re.S)
print(len(re.findall(r"<xf\b", cell_xfs.group(1))) if cell_xfs else 0)
PY
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
