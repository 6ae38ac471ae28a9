"""Escape in the floating list of a signature field, with another field already changed: the list
closes, the field keeps its text, the window stays with its pending edit, and "Ввод" writes that
edit (the list sheet's row of the document)."""

import desk
from desk import check
import places

DESIGNATION = "АБВГ.436234.001"


def float_escape(d):
    d.step("ostrim WORKBOOK")
    book = d.make_sample_project()
    _, title = d.open(book)
    d.activate(title)
    before = desk.list_row(book, DESIGNATION)

    d.step("Пров. changed through its list")
    places.fill_field(d, title, "Пров.", "Зуев")
    d.shot()

    d.step("Escape in the list of Разраб.")
    places.click_field(d, title, "Разраб.")
    d.type("Орл")
    d.wait_list()
    d.shot("typed")
    d.key("Escape")
    d.wait_list(gone=True)
    d.shot("escaped")
    check(d.running() and d.windows(desk.TITLE_WINDOW), "the title-block window gone", "it open")

    d.step("Ввод writes the pending edit")
    saved = desk.file_state(book)
    places.click_field(d, title, "Ввод")
    d.wait_written(book, saved)
    row = desk.list_row(book, DESIGNATION)
    check("Зуев" in row.values(), f"list row {row}", "Пров. Зуев")
    kept = [v for v in before.values() if v == "Иванов"]
    check(kept and "Иванов" in row.values() and "Орл" not in row.values(), f"list row {row}",
          "Разраб. Иванов as before")
    d.shot()

    d.step("closing")
    code = places.close_program(d)
    check(code == 0, f"exit code {code}", "0")


if __name__ == "__main__":
    desk.main("float_escape", float_escape)
