"""A second designer's day with the real program, on a Russian desk (the ru group locked): the
sample workbook only looked at, twice, and left byte for byte as it was; a new list of elements
(the zone layout new lists get) started from the title-block window and typed in the spreadsheet
window, its group headings and names by the keys of the ru layout; the title block signed moving
from field to field by clicks while a name's list is open; formed, exported, disbanded; checked
against the database from the picker; a group specification of variant B made from a designation
of the specification and entered from the window that shows it at once; a row inserted with
Ctrl++ on the main keys; and the program closed with no question. Judged by the workbook, the
database and the PDF."""

import os
import re

import openpyxl

import desk
from desk import check, Failure
import places

DESIGNATION = "АБВГ.468332.001ПЭ3"
NAME = "Модуль силовой"
# Zone, position designation, name, quantity, remark, typed from row 2 down; [] an empty row.
# The group headings and names are Cyrillic (the ru layout's), the designations Latin.
TYPED = [
    ["", "", "Резисторы"],
    ["", "R1", "С2-33Н-0,25-1 кОм±5% ОЖ0.467.093 ТУ", "1"],
    ["", "R2", "Резистор неизвестный 5 кОм", "1", "Подбирают"],
    [],
    ["", "", "Конденсаторы"],
    ["", "C1", "Конденсатор неизвестный", "2"],
    ["", "XS1", "Розетка неизвестная", "1"],
]
FIRST_ROW = 2
COLUMNS = "ABCDE"
KNOWN = {"С2-33Н-0,25-1 кОм±5% ОЖ0.467.093 ТУ"}  # the one name of the sample database's items

# The title block's signatures: the field (its date field beside it), the name, the date, and
# where the two go: the list sheet's columns and the database's (DOCUS).
SIGNATURES = [
    ("Разраб.", "Кузнецов", "10.12.26", ("Разраб", "ДатаР"), ("DESI", "DESD")),
    ("Пров.", "Сидорова", "11.12.26", ("Пров", "ДатаП"), ("CHEC", "CHED")),
    ("Н. контр.", "Петров", "12.12.26", ("Нконтр", "ДатаН"), ("NCON", "NCOD")),
    ("Утв.", "Иванов", "14.12.26", ("Утв", "ДатаУ"), ("APPR", "APPD")),
]

SPECIFICATION = "АБВГ.436234.001"
# The designation selected for the group specification, in the specification's designation
# column, and the designer typed into the new document's title block.
VARIANT_B_CELL = "D14"
VARIANT_B = "АБВГ.671111.001"
VARIANT_B_DESIGNER = "Орлова"

# The row Ctrl++ inserts in front of (a data row of the list).
INSERTED_ROW = FIRST_ROW + 2

LATIN = re.compile(r"[A-Za-z]")


def expected_cells(rows, first=FIRST_ROW):
    """The list's cells as the rows fill them, and the row below them empty: {address: text}."""
    cells = {}
    for i, row in enumerate(rows + [[]]):
        for j, c in enumerate(COLUMNS):
            cells[f"{c}{first + i}"] = row[j] if j < len(row) else ""
    return cells


def check_typed(book, rows, first=FIRST_ROW):
    """The typed cells, cell by cell; a cell meant to be Cyrillic holding Latin letters is told
    apart (typed in the wrong layout)."""
    values = desk.sheet_values(book, DESIGNATION)
    for address, want in expected_cells(rows, first).items():
        seen = desk.as_typed(values.get(address))
        check(len(LATIN.findall(seen)) <= len(LATIN.findall(want)),
              f"{address} {seen!r} with Latin letters", f"{want!r}, typed in the ru layout")
    desk.check_cells(book, DESIGNATION, expected_cells(rows, first))


def save(d, sheet, book):
    saved = desk.file_state(book)
    d.activate(sheet)
    d.key("ctrl+s")
    d.wait_written(book, saved)


def close_unasked(d, sheet):
    """Closes the spreadsheet window: the program ends with no question."""
    places.close_window(d, sheet)
    places.wait_for(lambda: not d.running() or d.windows(r"^Острим$"), 180)
    if d.running() and d.windows(r"^Острим$"):
        d.shot("question")
        raise Failure("a question on closing", "none: nothing was typed since the last save")
    code = d.wait_exit(60)
    check(code == 0, f"exit code {code}", "0")


def second_day(d):
    d.step("the sample project")
    book = d.make_sample_project()
    project_dir = os.path.dirname(book)
    before = places.digest(book)

    for time_ in ("first", "second"):
        d.step(f"ostrim WORKBOOK, only looked at, closed ({time_} time)")
        sheet, _ = d.open(book)
        d.shot()
        caption = d.window_name(sheet)
        check("*" not in caption, f"caption {caption!r}", "no change mark")
        close_unasked(d, sheet)
        check(places.digest(book) == before, "the workbook file changed", "it byte for byte as before")

    d.step("a new list of elements from the title-block window, Ввод")
    sheet, title = d.open(book)
    places.new_document(d, title, DESIGNATION, NAME)
    saved = desk.file_state(book)
    places.click_field(d, title, "Ввод")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    d.shot()
    check(desk.sheet_values(book, DESIGNATION).get("A1") == "Зона", "the list without the zone column",
          "Зона in A1")

    d.step("group headings and designations typed in the ru layout")
    d.activate(sheet)
    places.type_rows(d, sheet, FIRST_ROW, TYPED)
    d.shot()
    save(d, sheet, book)
    check_typed(book, TYPED)

    d.step("the title block signed, from field to field by clicks")
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    for field, name, date, _, _ in SIGNATURES:
        places.click_field(d, title, field)
        d.type(name)
        d.wait_list()
        d.shot(f"{field} list")
        # The click into the date closes the list and leaves the keys there.
        places.click_field(d, title, field + " дата")
        d.wait_list(gone=True)
        d.type(date)
    d.shot()
    saved = desk.file_state(book)
    places.click_field(d, title, "Ввод")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    row = desk.list_row(book, DESIGNATION)
    wanted = {column: text for _, name, date, columns, _ in SIGNATURES
              for column, text in zip(columns, (name, date))}
    seen = {column: row.get(column) for column in wanted}
    check(seen == wanted, f"list row {seen}", f"{wanted}")
    wanted = {column: text for _, name, date, _, columns in SIGNATURES
              for column, text in zip(columns, (name, date))}
    seen = database_row(d, DESIGNATION, wanted)
    check(seen == wanted, f"the database's record {seen}", f"{wanted}")

    d.step("F2, PDF, F3")
    d.activate(title)
    place = d.geometry(title)
    d.key("F2")
    title = places.wait_title_moved(d, place)
    d.wait_no_hourglass(sheet)
    pdf = places.export_pdf(d, title, project_dir)
    d.shot()
    d.activate(title)
    d.key("F3")
    d.wait_no_hourglass(sheet)
    d.shot()
    check_pdf(d, pdf)
    save(d, sheet, book)
    check_typed(book, TYPED)

    d.step("the picker's check (Сверить)")
    places.check_in_picker(d, sheet)
    save(d, sheet, book)
    check_marks(book)

    d.step("a group specification of variant B from a selected designation, Ввод")
    d.activate(sheet)
    title = places.go_to_sheet(d, sheet, f"'{SPECIFICATION}'!{VARIANT_B_CELL}")
    parent = desk.list_row(book, SPECIFICATION)
    parent_designer = database_row(d, SPECIFICATION, ["DESI"]).get("DESI")
    places.choose_menu_item(d, title, "Документ", "Новая спецификация по варианту Б")
    d.wait_no_hourglass(sheet)
    title = d.wait_window(desk.TITLE_WINDOW)
    d.shot()
    places.click_field(d, title, "Разраб.")
    d.key("ctrl+Home", "ctrl+shift+End")
    d.type(VARIANT_B_DESIGNER)
    d.wait_list()
    places.click_field(d, title, "Разраб. дата")
    d.wait_list(gone=True)
    d.shot()
    saved = desk.file_state(book)
    places.click_field(d, title, "Ввод")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    made, now = desk.list_row(book, VARIANT_B), desk.list_row(book, SPECIFICATION)
    seen = {VARIANT_B: made.get("Разраб"), SPECIFICATION: now.get("Разраб")}
    wanted = {VARIANT_B: VARIANT_B_DESIGNER, SPECIFICATION: parent.get("Разраб")}
    check(seen == wanted, f"Разраб of the list rows {seen}", f"{wanted}")
    changed = {k: v for k, v in now.items() if parent.get(k) != v}
    check(not changed, f"the parent's list row changed: {changed}", "it as before")
    seen = {VARIANT_B: database_row(d, VARIANT_B, ["DESI"]).get("DESI"),
            SPECIFICATION: database_row(d, SPECIFICATION, ["DESI"]).get("DESI")}
    wanted = {VARIANT_B: VARIANT_B_DESIGNER, SPECIFICATION: parent_designer}
    check(seen == wanted, f"DESI of the database's records {seen}", f"{wanted}")

    d.step("Ctrl++ on the main keys in the list")
    d.activate(sheet)
    places.go_to_sheet(d, sheet, f"'{DESIGNATION}'!A{INSERTED_ROW}")
    d.activate(sheet)
    d.press("ctrl+shift+equal")
    d.shot()
    save(d, sheet, book)
    shifted = TYPED[:INSERTED_ROW - FIRST_ROW] + [[]] + TYPED[INSERTED_ROW - FIRST_ROW:]
    desk.check_cells(book, DESIGNATION, expected_cells(shifted))
    check("Ambiguous shortcut" not in d.output(), "the program's output: " + "; ".join(
        l for l in d.output().splitlines() if "Ambiguous" in l), "no ambiguous shortcut")

    d.step("closing with nothing typed since the last save")
    saved = places.digest(book)
    close_unasked(d, sheet)
    check(places.digest(book) == saved, "the workbook file written on closing", "it as saved")


def database_row(d, designation, columns):
    """The columns of the database's last record of a document ({} without one)."""
    rows = desk.query(d.database, f"SELECT {', '.join(columns)} FROM DOCUS WHERE OBOZ = ? COLLATE BINARY "
                      "ORDER BY DOCU_ID DESC LIMIT 1", designation)
    return dict(zip(columns, rows[0])) if rows else {}


def check_marks(book):
    """The names the database lacks blue and italic, the known one black and upright; the group
    headings (no quantity, nothing to compare) not blue."""
    ws = openpyxl.load_workbook(book)[DESIGNATION]
    seen, wanted = [], []
    for i, row in enumerate(TYPED):
        if len(row) < 3:
            continue
        address = f"C{FIRST_ROW + i}"
        font = ws[address].font
        blue = font.color is not None and str(font.color.rgb).upper().endswith("0000FF")
        if len(row) < 4:
            seen.append(f"{address} blue {blue}")
            wanted.append(f"{address} blue False")
        else:
            unknown = row[2] not in KNOWN
            seen.append(f"{address} blue {blue}, italic {bool(font.i)}")
            wanted.append(f"{address} blue {unknown}, italic {unknown}")
    check(seen == wanted, "; ".join(seen), "; ".join(wanted))


def check_pdf(d, pdf):
    text = desk.pdf_text(pdf)
    flat = " ".join(text.split())
    for _, name, _, _, _ in SIGNATURES:
        line = next((l for l in text.splitlines() if name in l.split()), "")
        check(line, f"PDF {os.path.basename(pdf)} without the name {name!r} on its own")
    wanted = [DESIGNATION, "Резисторы", "Резистор неизвестный 5 кОм", "Розетка неизвестная"]
    wanted += [date for _, _, date, _, _ in SIGNATURES]
    for want in wanted:
        check(want in flat, f"PDF {os.path.basename(pdf)} without {want!r}")
    d.note(f"PDF {os.path.basename(pdf)}: {len(text)} characters")


if __name__ == "__main__":
    desk.main("second_day", second_day)
