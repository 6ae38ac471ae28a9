"""Closing the spreadsheet window with typing not saved: the question comes; Отмена keeps the
program, its windows and the typing; closing again and answering Нет ends the program with the
workbook file as it was."""

import hashlib

import desk
from desk import check
import places


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def close_unsaved(d):
    d.step("ostrim WORKBOOK")
    book = d.make_sample_project()
    before = digest(book)
    sheet, _ = d.open(book)

    d.step("typing in the spreadsheet window")
    d.activate(sheet)
    places.go_to_cell(d, sheet, "E90")
    d.keys_of("Проба\n")
    check(d.window_name(sheet).startswith("БП-24.xlsx* "), d.window_name(sheet), "the caption marked changed")
    d.shot()

    d.step("closing, answering Отмена")
    box = places.ask_to_close(d, sheet)
    places.press_cancel(d, box)
    d.wait_window(r"^Острим$", timeout=10, gone=True)
    check(d.running(), "the program ended", "it running")
    check(d.windows(desk.SHEET_WINDOW) and d.windows(desk.TITLE_WINDOW), "a window of the program gone",
          "the spreadsheet and title-block windows open")
    check(d.window_name(sheet).startswith("БП-24.xlsx* "), d.window_name(sheet), "the typing kept")
    check(digest(book) == before, "the workbook file changed", "it untouched")
    d.shot()

    d.step("closing again, answering Нет")
    box = places.ask_to_close(d, sheet)
    places.press_no(d, box)
    code = d.wait_exit(60)
    check(code == 0, f"exit code {code}", "0")
    check(digest(book) == before, "the workbook file changed", "it as it was before the run")


if __name__ == "__main__":
    desk.main("close_unsaved", close_unsaved)
