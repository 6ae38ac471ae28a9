"""A workbook the user may not write: root's, read-only, in a folder the user may write, opened in
the window by another user of the computer. The caption marks it read-only; after a typed cell,
closing asks, and "Да" leads to choosing another file, never to writing the workbook: it stays
byte for byte, with its owner, its group and its mode. (The question's text, and closing without
an edit, are checked by app_tests' WindowRun.AWorkbookTheUserMayNotWriteIsOnlyLookedAt: the
title-block window's start here writes the sample's list sheet, which is a change as well.)"""

import os
import re

import desk
from desk import check
import places

NOBODY = 65534


def read_only(d):
    d.step("a workbook of root's, read-only, in a folder another user may write")
    d.as_user(NOBODY)
    book = d.make_sample_project()
    folder = os.path.dirname(book)
    path = folder
    while path != d.root:
        os.chmod(path, 0o755)
        path = os.path.dirname(path)
    os.chmod(folder, 0o777)
    os.chmod(book, 0o444)
    before = desk.content_and_rights(book)
    beside = sorted(os.listdir(folder))
    check(before[1:] == (0, 0, 0o444), before, "root's read-only file")
    name = os.path.basename(book)

    d.step("ostrim WORKBOOK as another user")
    sheet, _ = d.open(book)
    caption = d.window_name(sheet)
    check(re.match(rf"^{re.escape(name)} \[только для чтения\]\*? — Острим$", caption), caption,
          f"{name} [только для чтения] — Острим")
    d.shot()

    d.step("typing in the spreadsheet window")
    d.activate(sheet)
    places.go_to_cell(d, sheet, "E90")
    d.type("Проба\n")
    d.shot()

    d.step("closing, answering Да: another file is asked for; cancelled, nothing is written")
    box = places.ask_to_close(d, sheet)
    places.press_yes(d, box)
    dialog = d.wait_window(r"^Сохранить книгу", timeout=30)
    d.shot()
    d.activate(dialog)
    d.key("Escape")
    code = d.wait_exit(180)
    check(code == 0, f"exit code {code}", "0")
    check(desk.content_and_rights(book) == before, desk.content_and_rights(book), before)
    check(sorted(os.listdir(folder)) == beside, sorted(os.listdir(folder)), beside)


if __name__ == "__main__":
    desk.main("read_only", read_only)
