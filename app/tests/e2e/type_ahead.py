"""Rows typed ahead at a typist's pace, without waiting for the program after each cell: every
cell's change runs the program's work on the sheet, and the keys typed meanwhile land afterwards,
in their order, in the cells they were meant for."""

import desk
from desk import check, run
import places

ROWS = [
    ("А4", "5", "АБВГ.741124.002", "Панель", "1"),
    ("А3", "6", "АБВГ.741124.003", "Крышка", "2"),
    ("А3", "7", "АБВГ.741124.004", "Основание", "4"),
]
FIRST_ROW = 93


def type_ahead(d):
    d.step("ostrim WORKBOOK")
    book = d.make_sample_project()
    sheet, _ = d.open(book)

    d.step("three rows typed in one go")
    d.activate(sheet)
    places.go_to_cell(d, sheet, f"A{FIRST_ROW}")
    d.ru()
    # No wait for the program between the keys: each xdotool run only sends them.
    for fmt, pos, designation, name, quantity in ROWS:
        run("xdotool", "type", "--delay", "25", f"{fmt}\t\t{pos}\t{designation}\t{name}\t{quantity}")
        run("xdotool", "key", "Return")
    d.shot()

    d.step("closing, answering Да")
    code = places.close_program(d, answer="yes")
    check(code == 0, f"exit code {code}", "0")

    d.step("the typed rows in the saved workbook, cell by cell, and nothing below them")
    cells = {}
    for i, row in enumerate(ROWS + [("", "", "", "", "")]):
        fmt, pos, designation, name, quantity = row
        cells.update(zip((f"{c}{FIRST_ROW + i}" for c in "ABCDEFG"), (fmt, "", pos, designation, name, quantity, "")))
    desk.check_cells(book, "АБВГ.436234.001", cells)


if __name__ == "__main__":
    desk.main("type_ahead", type_ahead)
