#!/usr/bin/python3
"""Tab switches in the spreadsheet window as the user makes them: `ostrim WORKBOOK` on an X server
with a window manager (the end-to-end scenarios' desk, app/tests/e2e/desk.py), its document on
screen and read by the title-block window; then SWITCHES times (5) Ctrl+PgDn to the next tab and
Ctrl+PgUp back, each time until the new title-block window has read its document and the program
is at rest.

Prints the processor seconds of each Ctrl+PgDn (away from the document opened) and of each
Ctrl+PgUp (back to it), then a last line: their medians, the process's peak memory in kilobytes
once the workbook was open and at the end, and "*" when the window's caption then marks the
workbook changed ("-" when not: only looked at, it should not be).

  scripts/xsession -- /usr/bin/python3 bench/window_switch.py BIN WORKBOOK   (BIN: a build's bin)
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

SWITCHES = 5


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def switch(d, sheet, key):
    """One key on the spreadsheet window, until the title-block window shown anew has read its
    document; the processor seconds the program spent."""
    titles = d.windows(desk.TITLE_WINDOW)
    d.activate(sheet)
    d.wait_at_rest()
    before = cpu_seconds(d.process.pid)
    d.key(key)
    places.wait_new_title(d, titles, timeout=600)
    d.wait_no_hourglass(sheet, timeout=600)
    d.wait_at_rest(timeout=600)
    return cpu_seconds(d.process.pid) - before


def main():
    if len(sys.argv) != 3:
        sys.exit(f"usage: scripts/xsession -- /usr/bin/python3 {sys.argv[0]} BIN WORKBOOK")
    shots = tempfile.mkdtemp(prefix="window-switch-shots-")
    d = desk.Desk(sys.argv[1], shots, "window-switch")
    try:
        book = os.path.join(d.root, os.path.basename(sys.argv[2]))
        shutil.copy2(sys.argv[2], book)
        d.start(book)
        sheet = d.wait_window(desk.SHEET_WINDOW, timeout=600)
        d.wait_window(desk.TITLE_WINDOW, timeout=600)
        d.wait_no_hourglass(sheet, timeout=600)
        d.wait_at_rest(timeout=600)
        opened = peak_kb(d.process.pid)
        away, back = [], []
        for _ in range(SWITCHES):
            away.append(switch(d, sheet, "ctrl+Page_Down"))
            back.append(switch(d, sheet, "ctrl+Page_Up"))
        print("away", " ".join(f"{s:.3f}" for s in away), "back", " ".join(f"{s:.3f}" for s in back))
        changed = "*" if "*" in d.window_name(sheet) else "-"
        print(f"{statistics.median(away):.3f} {statistics.median(back):.3f}", opened, peak_kb(d.process.pid), changed)
    except desk.Failure as e:
        d.shot("failed")
        sys.exit(f"window_switch: failed at \"{d.current}\": {e} (pictures in {shots})")
    finally:
        d.finish()
        shutil.rmtree(d.root, ignore_errors=True)
    shutil.rmtree(shots, ignore_errors=True)


if __name__ == "__main__":
    main()
