"""The title-page dialog: a classifier code, the approving official's name and the year typed, the
dialog left open for 6 seconds (longer than the period of the program's watch over its windows),
then OK: the program lives on with its title-block window; Ввод writes what the dialog took into
the document's list row, and the formed document's title page shows it in its places."""

import time

import desk
from desk import check
import places

DESIGNATION = "АБВГ.436234.001"
CODE = "ОКП 43 8300"
SIGNER = "А. Б. Кузнецов"
YEAR = "2026"


def title_page(d):
    d.step("ostrim WORKBOOK")
    book = d.make_sample_project()
    sheet, title = d.open(book)

    d.step("Титульный лист ticked and its button pressed")
    d.activate(title)
    places.click_field(d, title, "Титульный лист")
    d.shot("ticked")
    places.click_field(d, title, "Титульный лист button")
    dialog = d.wait_window(r"Титульный лист", timeout=30)
    d.shot()

    d.step("the code, the approving official and the year typed")
    d.activate(dialog)
    for box, text in (("code", CODE), ("approval used", None), ("approval signer", SIGNER), ("year", YEAR)):
        d.click(dialog, *places.TITLE_PAGE_POINTS[box])
        if text:
            d.type(text)
    d.shot()

    # The end watcher looks every 5 s whether a window of the program is shown: the dialog stays
    # open for one look and a second more, which only time can show.
    d.step("the dialog open for 6 s")
    end = time.monotonic() + 6
    while time.monotonic() < end:
        check(d.running(), f"the program ended ({d.process.returncode}) under the dialog", "it running")
        time.sleep(0.5)
    check(d.windows(r"Титульный лист"), "the dialog gone", "it open")
    d.shot()

    d.step("OK")
    d.activate(dialog)
    _, _, width, height = d.geometry(dialog)
    # The dialog's OK button, in its lower right corner.
    d.click(dialog, width + places.TITLE_PAGE_OK[0], height + places.TITLE_PAGE_OK[1])
    d.wait_window(r"Титульный лист", timeout=30, gone=True)
    title = d.wait_window(desk.TITLE_WINDOW, timeout=30)
    check(d.running(), "the program ended", "it running")
    d.shot()

    d.step("Ввод: the list row")
    d.activate(title)
    saved = desk.file_state(book)
    places.click_field(d, title, "Ввод")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    row = desk.list_row(book, DESIGNATION)
    wanted = {"ТитЛистДа": "Да", "ТитКодОКП": CODE, "ТитДолжнФам0": SIGNER, "ТитГод": YEAR}
    seen = {k: row.get(k) for k in wanted}
    check(seen == wanted, f"list row {seen}", f"{wanted}")

    d.step("F2, closing, answering Да: the title page")
    d.activate(title)
    d.key("F2")
    d.wait_no_hourglass(sheet)
    code = places.close_program(d, answer="yes")
    check(code == 0, f"exit code {code}", "0")
    values = desk.sheet_values(book, DESIGNATION)
    at = [a for a, v in values.items() if v == CODE]
    check(len(at) == 1 and at[0].startswith("D"), f"the code in {at}", "one cell of column D")
    # The code's row, the approval block's signer three rows below, the year at the page's foot.
    r = int(at[0][1:])
    desk.check_cells(book, DESIGNATION, {f"S{r + 3}": SIGNER, f"D{r + 25}": YEAR})


if __name__ == "__main__":
    desk.main("title_page", title_page)
