#!/usr/bin/python3
"""Saving in the spreadsheet window after a PDF, against the same without the PDF, as the user
runs the program: the sample project of scripts/demo opened (`ostrim WORKBOOK`) on an X server
with a window manager, its specification formed (F2 in the title-block window), [one PDF from
that window's menu,] then five times a cell typed and Ctrl+S; then another cell typed, the window
closed (Alt+F4) and its question answered "Да", which saves once more. The saves are checked in
the file. The desk is the end-to-end scenarios' (app/tests/e2e/desk.py).

Prints the processor seconds the program spent on a Ctrl+S (from the key until the file is
written and the program at rest; the mean of the five) and on the close (from Alt+F4 until the
process has ended), the best and the median of RUNS runs (3) of each kind, and the ratios with
the PDF to without it.

  scripts/xsession -- /usr/bin/python3 bench/window_save.py BIN     (BIN: e.g. build/release/bin)
"""

import ctypes
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "tests", "e2e"))
sys.dont_write_bytecode = True  # nothing left beside the desk's sources
import desk  # noqa: E402
import places  # noqa: E402

LIBC = ctypes.CDLL("libc.so.6", use_errno=True)
SHEET = "АБВГ.436234.001"  # the sample's specification
SAVES = 5


class Timespec(ctypes.Structure):
    _fields_ = [("seconds", ctypes.c_long), ("nanoseconds", ctypes.c_long)]


def cpu_seconds(pid):
    """The processor time a running process has used, all its threads, to the nanosecond (its
    clock ticks in /proc count whole hundredths)."""
    clock, now = ctypes.c_int(), Timespec()
    if LIBC.clock_getcpuclockid(pid, ctypes.byref(clock)) != 0 or LIBC.clock_gettime(clock, ctypes.byref(now)) != 0:
        raise desk.Failure(f"no processor clock of the process {pid}")
    return now.seconds + now.nanoseconds / 1e9


def wait_change(d, sheet, path, stamp, what, timeout=120):
    """Waits until the file has been written anew (a key may reach a loaded desk late), then for
    the program's hourglass to go."""
    end = time.monotonic() + timeout
    while os.stat(path).st_mtime_ns == stamp:
        desk.check(time.monotonic() < end, f"the workbook file unchanged by {what}", "the file saved")
        time.sleep(0.05)
    d.wait_no_hourglass(sheet)


def one_run(bin_dir, with_pdf):
    shots = tempfile.mkdtemp(prefix="window-save-shots-")
    d = desk.Desk(bin_dir, shots, "window-save")
    try:
        book = d.make_sample_project()
        sheet, title = d.open(book)
        d.activate(title)
        d.key("F2")
        d.wait_no_hourglass(sheet)
        title = d.wait_window(desk.TITLE_WINDOW)
        if with_pdf:
            places.export_pdf(d, title, os.path.dirname(book))
        d.activate(sheet)
        spent = 0
        for n in range(SAVES):
            places.go_to_cell(d, sheet, f"AB{n + 1}")
            d.type(f"{n + 1}\n")
            saved = os.stat(book).st_mtime_ns
            before = cpu_seconds(d.process.pid)
            d.key("ctrl+s")
            wait_change(d, sheet, book, saved, f"save {n + 1}")
            spent += cpu_seconds(d.process.pid) - before
        save = spent / SAVES
        places.go_to_cell(d, sheet, f"AB{SAVES + 1}")
        d.type(f"{SAVES + 1}\n")
        before = cpu_seconds(d.process.pid)
        places.press_yes(d, places.ask_to_close(d, sheet))
        _, status, usage = os.wait4(d.process.pid, 0)
        d.process.returncode = os.waitstatus_to_exitcode(status)
        desk.check(d.process.returncode == 0, f"exit code {d.process.returncode}", "0")
        close = usage.ru_utime + usage.ru_stime - before
        values = desk.sheet_values(book, SHEET)
        typed = [values.get(f"AB{n}") for n in range(1, SAVES + 2)]
        desk.check(typed == list(range(1, SAVES + 2)), f"AB1:AB{SAVES + 1} {typed}", "the typed numbers")
        return save, close
    except desk.Failure as e:
        d.shot("failed")
        sys.exit(f"window_save: failed at \"{d.current}\": {e} (pictures in {shots})")
    finally:
        d.finish()
        shutil.rmtree(d.root, ignore_errors=True)


def main():
    if len(sys.argv) != 2:
        sys.exit(f"usage: scripts/xsession -- /usr/bin/python3 {sys.argv[0]} BIN")
    runs = int(os.environ.get("RUNS", "3"))
    figures = {False: [], True: []}
    for _ in range(runs):
        for with_pdf in (False, True):
            figures[with_pdf].append(one_run(sys.argv[1], with_pdf))
    for what, index in (("Ctrl+S", 0), ("close, Да", 1)):
        plain = [f[index] for f in figures[False]]
        after = [f[index] for f in figures[True]]
        for name, pick in (("best", min), ("median", statistics.median)):
            ratio = f"x{pick(after) / pick(plain):.2f}" if pick(plain) > 0 else "-"
            print(f"{what:10} {name:6} without PDF {pick(plain):.3f} s, after a PDF {pick(after):.3f} s: {ratio}")
        print(f"{'':10} runs   without PDF {' '.join(f'{x:.3f}' for x in plain)}; "
              f"after a PDF {' '.join(f'{x:.3f}' for x in after)}")
    print(f"{runs} runs of each, processor seconds of the program, nproc {os.cpu_count()}")


if __name__ == "__main__":
    main()
