"""A new list of elements (the zone layout new lists get), typed, formed and disbanded, then
checked against the database from the picker: forming leaves the active cell in a data cell, not
in the frame's side fields, and the check marks the names the database lacks blue and italic and
leaves the one it knows black and upright."""


import openpyxl

import desk
from desk import check
import places

DESIGNATION = "АБВГ.468332.001ПЭ3"
NAME = "Модуль силовой"
# Zone, position, name, quantity; the first name is one of the sample database's other items.
TYPED = [
    ["", "R1", "С2-33Н-0,25-1 кОм±5% ОЖ0.467.093 ТУ", "1"],
    ["", "R2", "Резистор неизвестный 5 кОм", "1"],
    ["", "C1", "Конденсатор неизвестный", "2"],
    ["", "XS1", "Розетка неизвестная", "1"],
]
KNOWN = {2}  # the rows of names the database holds


def save(d, sheet):
    d.activate(sheet)
    d.key("ctrl+s")
    d.wait_window(r"^БП-24\.xlsx — Острим$", timeout=60)


def active_cell(book):
    view = openpyxl.load_workbook(book)[DESIGNATION].sheet_view
    return view.selection[0].activeCell, view.selection[0].sqref


def list_check(d):
    d.step("a new list of elements")
    book = d.make_sample_project()
    sheet, title = d.open(book)
    places.new_document(d, title, DESIGNATION, NAME)
    places.click_field(d, title, "Ввод")
    d.wait_window(r"^БП-24\.xlsx — Острим$", timeout=60)
    d.shot()

    d.step("four rows typed")
    d.activate(sheet)
    places.type_rows(d, sheet, 2, TYPED)
    d.wait_no_hourglass(sheet)
    d.shot()

    # The user stood below the last row: once formed the active cell is the zone cell of that
    # row (C), not the side field "Перв. примен." in column A; disbanded, the zone cell again.
    for step, key, expected in (("formed (F2)", "F2", "C5"), ("disbanded (F3)", "F3", "A5")):
        d.step(step)
        title = d.wait_window(desk.TITLE_WINDOW)
        d.activate(title)
        d.key(key)
        d.wait_no_hourglass(sheet)
        d.shot()
        save(d, sheet)
        cell, selected = active_cell(book)
        check((cell, selected) == (expected, expected), f"active cell {cell}, selection {selected}",
              f"{expected} alone")

    d.step("the picker's check (F2)")
    places.check_in_picker(d, sheet)
    save(d, sheet)
    ws = openpyxl.load_workbook(book)[DESIGNATION]
    for r in range(2, 2 + len(TYPED)):
        font = ws[f"C{r}"].font
        blue = font.color is not None and str(font.color.rgb).upper().endswith("0000FF")
        marked = (blue, bool(font.i))
        expected = (False, False) if r in KNOWN else (True, True)
        check(marked == expected, f"C{r} blue, italic: {marked}", f"{expected}")

    d.step("closing")
    code = places.close_program(d)
    check(code == 0, f"exit code {code}", "0")


if __name__ == "__main__":
    desk.main("list_check", list_check)
