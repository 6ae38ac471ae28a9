"""Closing the spreadsheet window with typing not saved: the workbook, only opened, is not marked
changed; after the typing the question comes; Отмена keeps the program, its windows and the
workbook file as it was; closing again and answering Да ends the program with the typing in the
workbook file, in the cell it was typed into."""


import desk
from desk import check
import places

SHEET = "АБВГ.436234.001"
# The typed cell, and its neighbours that Enter and a stray key would fill, empty in the sample.
TYPED = {"E90": "Проба", "F90": "", "E91": ""}


def close_unsaved(d):
    d.step("ostrim WORKBOOK")
    book = d.make_sample_project()
    before = places.digest(book)
    desk.check_cells(book, SHEET, {a: "" for a in TYPED})
    sheet, _ = d.open(book)
    caption = d.window_name(sheet)
    check("*" not in caption, f"caption {caption!r}", "no change mark before the typing")

    d.step("typing in the spreadsheet window")
    d.activate(sheet)
    places.go_to_cell(d, sheet, "E90")
    d.type(TYPED["E90"] + "\n")
    d.shot()

    d.step("closing, answering Отмена")
    box = places.ask_to_close(d, sheet)
    places.press_cancel(d, box)
    d.wait_window(r"^Острим$", timeout=10, gone=True)
    check(d.running(), "the program ended", "it running")
    check(d.windows(desk.SHEET_WINDOW) and d.windows(desk.TITLE_WINDOW), "a window of the program gone",
          "the spreadsheet and title-block windows open")
    check(places.digest(book) == before, "the workbook file changed", "it untouched")
    d.shot()

    d.step("closing again, answering Да")
    box = places.ask_to_close(d, sheet)
    places.press_yes(d, box)
    code = d.wait_exit(180)
    check(code == 0, f"exit code {code}", "0")
    desk.check_cells(book, SHEET, TYPED)


if __name__ == "__main__":
    desk.main("close_unsaved", close_unsaved)
