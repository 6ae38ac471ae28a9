"""Documents ticked in the picker before the first Ввод of a new specification: the new
specification has no list row yet, and the designation typed for it stands for the row's, so each
ticked document is written with the specification's designation and its code, as after an input
(not the code alone). Ввод and the PDF then write the document and its PDF: both carry that
designation."""

import desk
from desk import check
import places

DESIGNATION = "РМКА.302135.009"
NAME = "Блок управления"
# The first entry of the picker's "Документация" for a new specification, and its code.
TICKED = (0, "СБ")


def ticks_before_input(d):
    d.step("the sample project, a new specification: Ctrl+N, its designation and name")
    book = d.make_sample_project()
    sheet, title = d.open(book)
    places.new_document(d, title, DESIGNATION, NAME)
    d.wait_at_rest()
    d.shot()

    d.step("the picker from the toolbar: its documents, the first ticked, the picker closed")
    d.activate(title)
    d.click(title, *places.TITLE_TOOLBAR["База данных"])
    picker = places.wait_picker(d, "Документация")
    d.wait_at_rest()
    d.click(picker, *places.picker_entry(TICKED[0]))
    d.wait_at_rest()
    d.shot("ticked")
    d.click(picker, *places.PICKER_POINTS["Закрыть"])
    d.wait_window("^Документация$", gone=True)
    title = places.wait_new_title(d, [])

    d.step("Ввод (Ctrl+I), then the PDF")
    saved = desk.file_state(book)
    d.activate(title)
    d.key("ctrl+i")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    d.wait_at_rest()
    title = d.wait_window(desk.TITLE_WINDOW)
    pdf = places.export_pdf(d, title, book)
    d.wait_at_rest()
    d.shot()

    d.step("the ticked document's designation in the sheet and in the PDF")
    ticked = DESIGNATION + TICKED[1]
    values = desk.sheet_values(book, DESIGNATION)
    texts = [desk.as_typed(v) for v in values.values()]
    check(ticked in texts, f"designations in the sheet {[t for t in texts if TICKED[1] in t]}", ticked)
    check(TICKED[1] not in [t.strip() for t in texts], f"the bare code {TICKED[1]!r} in the sheet", "none")
    flat = " ".join(desk.pdf_text(pdf).split())
    check(ticked in flat, f"PDF text without {ticked!r}", ticked)

    d.step("closing")
    code = places.close_program(d)
    check(code == 0, f"exit code {code}", "0")


if __name__ == "__main__":
    desk.main("ticks_before_input", ticks_before_input)
