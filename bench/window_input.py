#!/usr/bin/python3
""""Ввод" in the title-block window as the user runs it: the sample project of scripts/demo opened
(`ostrim WORKBOOK`) on an X server with a window manager, its specification on screen; then
INPUTS times (5) another designer's name typed into "Разраб." and "Ввод" clicked. Each input
writes the list row and the database row and saves the workbook; the last name is checked in the
list sheet.

Prints the processor seconds the program spent on one "Ввод" (from the click until the file is
written and the program at rest; the mean of the inputs of a run), the best and the median of
RUNS runs (3), for each BIN given: two builds side by side, runs alternating.

  scripts/xsession -- /usr/bin/python3 bench/window_input.py BIN [BIN2]   (e.g. build/release/bin)
"""
import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "tests", "e2e"))
sys.dont_write_bytecode = True  # nothing left beside the desk's sources

import desk  # noqa: E402
import places  # noqa: E402
from window_save import cpu_seconds  # noqa: E402

SHEET = "АБВГ.436234.001"  # the sample's specification
NAMES = ["Иванов", "Петров", "Сидоров", "Козлов", "Орлов"]
INPUTS = len(NAMES)


def one_run(bin_dir):
    shots = tempfile.mkdtemp(prefix="window-input-shots-")
    d = desk.Desk(bin_dir, shots, "window-input")
    try:
        book = d.make_sample_project()
        sheet, title = d.open(book)
        d.wait_at_rest()  # the title-block window opens in full, its buttons shown
        spent = 0
        for name in NAMES:
            d.activate(title)
            places.fill_field(d, title, "Разраб.", name)
            d.wait_at_rest()
            saved = desk.file_state(book)
            before = cpu_seconds(d.process.pid)
            places.click_field(d, title, "Ввод")
            d.wait_written(book, saved)
            d.wait_no_hourglass(sheet)
            d.wait_at_rest()
            spent += cpu_seconds(d.process.pid) - before
        row = desk.list_row(book, SHEET)
        desk.check(row.get("Разраб") == NAMES[-1], f"the list row's Разраб {row.get('Разраб')!r}", NAMES[-1])
        places.close_program(d)
        return spent / INPUTS
    except desk.Failure as e:
        d.shot("failed")
        sys.exit(f"window_input: failed at \"{d.current}\": {e} (pictures in {shots})")
    finally:
        d.finish()
        shutil.rmtree(d.root, ignore_errors=True)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(f"usage: scripts/xsession -- /usr/bin/python3 {sys.argv[0]} BIN [BIN2]")
    builds = sys.argv[1:]
    runs = int(os.environ.get("RUNS", "3"))
    figures = {b: [] for b in builds}
    for _ in range(runs):
        for b in builds:
            figures[b].append(one_run(b))
    for b in builds:
        print(f"{b}: Ввод best {min(figures[b]):.3f} s, median {statistics.median(figures[b]):.3f} s; "
              f"runs {' '.join(f'{x:.3f}' for x in figures[b])}")
    if len(builds) == 2:
        first, second = (statistics.median(figures[b]) for b in builds)
        print(f"median ratio second/first x{second / first:.2f}")
    print(f"{runs} runs of each, {INPUTS} inputs a run, processor seconds of the program, nproc {os.cpu_count()}")


if __name__ == "__main__":
    main()
