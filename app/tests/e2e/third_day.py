"""A third designer's day with the real program, on a Russian desk (the ru group locked), from
nothing: `ostrim` started with no workbook, the workbook saved under a name in a new project
folder (Файл > Сохранить как), a new specification begun from the title-block window; two rows
and their section heading typed on its sheet before the first "Ввод", the picker opened from the
toolbar and closed (the document, its rows and its heading stay as typed); the first "Ввод";
standard parts ticked in the picker by mouse, each quantity typed after its tick; the letter and
the designer chosen by clicks on the fields' floating lists; formed (F2) and entered again, so
that the sheet count stored is the formed one; exported; the next worksheet's tab and back, and
the program closed with no question; started again, the database removed and "Ввод" pressed:
the program says that the title block was not written to the database. Judged by the workbook
cell by cell, the list sheet, the database's DOCUS and REGISTRY and the PDF's text."""

import os

import openpyxl

import desk
from desk import check
import places

PROJECT = "ДП-26"
DESIGNATION = "АБВГ.301261.001"
NAME = "Блок питания"
COLUMNS = "ABCDEFG"
# The rows typed from row 3 down before the first "Ввод": Формат, Зона, Поз., Обозначение,
# Наименование, Кол.; a section heading and two assembly units (which the picker's closing
# writes into the database).
FIRST_ROW = 3
TYPED = [
    ["", "", "", "", "Сборочные единицы"],
    [],
    ["А4", "", "1", "АБВГ.301262.001", "Плата питания", "1"],
    ["А4", "", "2", "АБВГ.301263.001", "Плата индикации", "2"],
]
UNITS = {row[3]: row[4] for row in TYPED if len(row) > 3 and row[3]}
# The standard parts ticked in the picker: the entry of its list (from 0), the two lines of its
# name as the sheet holds them, and the quantity typed after the tick.
PICKED = [
    (1, "Винт М3-6gx8.36.016", "ГОСТ 17473-80", "6"),
    (4, "Гайка М3-6Н.5.016", "ГОСТ 5927-70", "12"),
    (6, "Шайба 3 65Г 016", "ГОСТ 6402-70", "4"),
]
# The letter and the designer, chosen by a click on the row of their floating lists (from 0).
# The letter field holds the document's three letters, the first chosen.
LETTER = ("П", 5)
LETTERS = "П,,"
DESIGNER = ("Петров", 2, "Пе")  # the name, its row, what is typed before the click

BOX = r"^Острим [0-9.]+$"  # the program's message box, captioned with its version


def row_cells(rows, first):
    """The cells A..G of rows of the sheet from row `first` down as the rows' texts fill them
    ([] an empty row): {address: text}."""
    cells = {}
    for i, row in enumerate(rows):
        cells.update({f"{c}{first + i}": row[j] if j < len(row) else "" for j, c in enumerate(COLUMNS)})
    return cells


def typed_rows():
    """The typed rows, and the row below them empty."""
    return row_cells(TYPED + [[]], FIRST_ROW)


def picked_rows():
    """The sheet's rows below the typed ones once the parts are picked: an empty row, their
    section heading, an empty row, then each part (the last picked first) in its two rows with
    its quantity in the first and an empty row after it."""
    rows = [[], ["", "", "", "", "Стандартные изделия"], []]
    for _, first, second, quantity in reversed(PICKED):
        rows += [["", "", "", "", first, quantity], ["", "", "", "", second], []]
    return row_cells(rows, FIRST_ROW + len(TYPED))


def save(d, sheet, book):
    saved = desk.file_state(book)
    d.activate(sheet)
    d.key("ctrl+s")
    d.wait_written(book, saved)


def enter(d, sheet, book):
    """"Ввод" from the title-block window's keys (Файл > Ввод), in its full or small form; returns
    once the workbook is written (it saves on input) and the program is at rest."""
    saved = desk.file_state(book)
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    d.key("ctrl+i")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    d.wait_at_rest()


def third_day(d):
    d.step("ostrim with no workbook: the box that asks to save, OK")
    d.start()
    box = d.wait_window(BOX)  # «Для продолжения сохраните один раз файл для спецификаций»
    sheet = d.wait_window(desk.SHEET_WINDOW)
    d.shot()
    d.activate(box)
    d.key("Return")
    d.wait_window(BOX, gone=True)
    d.wait_no_hourglass(sheet)
    d.ru()

    d.step("Файл > Сохранить как into a new project folder")
    folder = os.path.join(d.project, "РАЗРАБОТКА", PROJECT)
    os.makedirs(folder)
    book = os.path.join(folder, PROJECT + ".xlsx")
    places.save_as(d, sheet, book)
    check(os.path.isfile(book), f"files in the folder: {os.listdir(folder)}", f"{PROJECT}.xlsx")
    d.shot()

    d.step("a new specification: Ctrl+N in the title-block window, its designation and name")
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    d.key("ctrl+n")
    d.wait_at_rest()
    d.type(DESIGNATION)
    d.wait_at_rest()  # the designation's letters lay the blank; the name's go to its field
    places.click_field(d, title, "name")
    d.key("ctrl+Home", "ctrl+shift+End")
    d.type(NAME)
    d.wait_at_rest()
    d.shot()

    d.step("a section heading and two rows typed before the first Ввод")
    d.activate(sheet)
    places.type_rows(d, sheet, FIRST_ROW, TYPED)
    d.wait_at_rest()
    d.shot()
    save(d, sheet, book)
    desk.check_cells(book, DESIGNATION, typed_rows())
    check_heading(book, f"E{FIRST_ROW}")

    d.step("the picker opened from the toolbar and closed: the document, its rows and its heading kept")
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    d.click(title, *places.TITLE_TOOLBAR["База данных"])
    picker = places.wait_picker(d, "Документация")
    d.wait_at_rest()
    d.shot("picker")
    d.click(picker, *places.PICKER_POINTS["Закрыть"])
    d.wait_window("^Документация$", gone=True)
    places.wait_new_title(d, [])
    d.wait_at_rest()
    d.shot()
    save(d, sheet, book)
    documents = [s for s in desk.sheet_names(book) if s not in ("список", "дерево")]
    check(documents == [DESIGNATION], f"document sheets {documents}", f"one, {DESIGNATION}")
    desk.check_cells(book, DESIGNATION, typed_rows())
    check_heading(book, f"E{FIRST_ROW}")
    check_units(d)

    d.step("the first Ввод: the list sheet and the database")
    enter(d, sheet, book)
    d.shot()
    check_entered(d, book, {"Обозначение": DESIGNATION, "Наименование": NAME}, {"NAIM": NAME})

    d.step("standard parts ticked by mouse in the picker, each quantity typed after its tick")
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    d.key("F11")  # Документ > База данных
    picker = places.wait_picker(d, "Документация")
    d.wait_at_rest()
    picker = places.pick_section(d, picker, "Стандартные изделия")
    d.wait_at_rest()
    for entry, _, _, quantity in PICKED:
        d.click(picker, *places.picker_entry(entry))
        d.wait_at_rest()
        d.click(picker, *places.PICKER_POINTS["Кол."])
        d.type(quantity)
        d.wait_at_rest()
    d.shot("ticked")
    d.click(picker, *places.PICKER_POINTS["Закрыть"])
    d.wait_window("^Стандартные изделия$", gone=True)
    d.wait_at_rest()
    save(d, sheet, book)
    desk.check_cells(book, DESIGNATION, {**typed_rows(), **picked_rows()})

    d.step("Лит. and the designer chosen by a click on their floating lists, Ввод")
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    d.key("ctrl+e")  # Вид > Панель управления: the window in full
    title = d.wait_window(desk.TITLE_WINDOW)
    d.wait_at_rest()
    d.activate(title)
    places.click_field(d, title, "Лит.")
    d.wait_list()
    d.shot("letters")
    places.click_list_item(d, LETTER[1])
    places.click_field(d, title, "Разраб.")
    d.type(DESIGNER[2])
    d.wait_list()
    d.wait_at_rest()
    d.shot("names")
    places.click_list_item(d, DESIGNER[1])
    d.wait_at_rest()
    d.shot()
    saved = desk.file_state(book)
    places.click_field(d, title, "Ввод")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    d.wait_at_rest()
    check_entered(d, book, {"Лит": LETTERS, "Разраб": DESIGNER[0]}, {"LITE": LETTERS, "DESI": DESIGNER[0]})

    d.step("F2, Ввод: the sheet count stored is the formed document's")
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    place = d.geometry(title)
    d.key("F2")
    places.wait_title_moved(d, place)
    d.wait_no_hourglass(sheet)
    d.wait_at_rest()
    d.shot()
    enter(d, sheet, book)
    count = desk.list_row(book, DESIGNATION).get("КолЛистовДокумента")
    pags = database_row(d, ["PAGS"]).get("PAGS")
    check(count and count == pags, f"КолЛистовДокумента {count!r}, DOCUS.PAGS {pags!r}", "the same count")

    d.step("PDF")
    title = d.wait_window(desk.TITLE_WINDOW)
    pdf = places.export_pdf(d, title, folder)
    d.shot()
    check_pdf(d, pdf, count)

    d.step("the next worksheet's tab and back, then closing asks nothing")
    d.activate(sheet)
    caption = d.window_name(sheet)
    check("*" not in caption, f"caption {caption!r}", "no change mark after the PDF")
    before = places.digest(book)
    # The tree sheet holds no document: the title-block window goes while it is active.
    for key, where in (("ctrl+Page_Up", "дерево"), ("ctrl+Page_Down", DESIGNATION)):
        titles = d.windows(desk.TITLE_WINDOW)
        d.activate(sheet)
        d.key(key)
        if where == DESIGNATION:
            places.wait_new_title(d, titles)
        else:
            d.wait_window(desk.TITLE_WINDOW, gone=True)
        d.wait_no_hourglass(sheet)
        d.wait_at_rest()
        d.shot(f"tab {where}")
        caption = d.window_name(sheet)
        check("*" not in caption, f"caption {caption!r} on {where}'s tab", "no change mark")
    places.close_window(d, sheet)
    asked = places.answer_if_asked(d, "cancel", timeout=10)
    check(not asked, "a question on closing", "none: only looked at since the last save")
    code = d.wait_exit(60)
    check(code == 0, f"exit code {code}", "0")
    check(places.digest(book) == before, "the workbook file changed on closing", "it as saved")
    check_workbook(book, count)

    d.step("started again, the database removed: Ввод says the title block is not written to it")
    sheet, title = d.open(book)
    d.wait_at_rest()  # the start-up has read the database
    os.remove(d.database)
    saved = desk.file_state(book)
    d.activate(title)
    d.key("ctrl+i")  # Файл > Ввод
    # «Содержание основной надписи «…» не записано в базу данных: файл базы данных … не найден.»:
    # the box may come before the workbook is saved or once the command has saved it.
    places.wait_for(lambda: d.windows(BOX) or desk.file_state(book) != saved or not d.running(), 60)
    if not d.windows(BOX):
        d.wait_at_rest()
        places.wait_for(lambda: d.windows(BOX), 5)  # a box shown, not yet placed by the window manager
        check(d.windows(BOX), "no message box, the workbook " + (
            "saved" if desk.file_state(book) != saved else "not saved either"),
              "a box saying the title block is not written to the database")
    box = d.wait_window(BOX)
    boxes = len(d.windows(BOX))
    d.shot("message")
    check(boxes == 1, f"{boxes} boxes", "one")
    d.activate(box)
    d.key("Return")
    d.wait_window(BOX, timeout=30, gone=True)
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    made = [os.path.join(base, f) for base, _, files in os.walk(d.root) for f in files if f.endswith(".sqlite")]
    check(not made, f"database files {made}", "none made")
    check_workbook(book, count)
    code = places.close_program(d)
    check(code == 0, f"exit code {code}", "0")


def check_heading(book, address):
    """A typed section heading as the program formats it: underlined and centred."""
    cell = openpyxl.load_workbook(book)[DESIGNATION][address]
    seen = (cell.font.underline, cell.alignment.horizontal)
    check(seen == ("single", "center"), f"{address} {cell.value!r} underline, alignment {seen}",
          "a heading: single, center")


def database_row(d, columns):
    """The columns of the database's last record of the document ({} without one)."""
    rows = desk.query(d.database, f"SELECT {', '.join(columns)} FROM DOCUS WHERE OBOZ = ? COLLATE BINARY "
                      "ORDER BY DOCU_ID DESC LIMIT 1", DESIGNATION)
    return dict(zip(columns, rows[0])) if rows else {}


def check_units(d):
    """The picker's closing wrote the typed assembly units into DOCUS and REGISTRY."""
    for designation, name in UNITS.items():
        rows = desk.query(d.database, "SELECT NAIM FROM DOCUS WHERE OBOZ = ? COLLATE BINARY", designation)
        check([r[0] for r in rows] == [name], f"DOCUS rows of {designation}: {rows}", f"one, {name!r}")
        firm, code, number = designation.split(".")
        rows = desk.query(d.database, "SELECT NAIM FROM REGISTRY WHERE FIRM = ? COLLATE BINARY AND "
                          "CODE = ? COLLATE BINARY AND NUMB = ? COLLATE BINARY", firm, code, number)
        check([r[0] for r in rows] == [name], f"REGISTRY rows of {designation}: {rows}", f"one, {name!r}")


def check_entered(d, book, listed, recorded):
    """The document's list-sheet row and its last DOCUS record hold the texts."""
    row = desk.list_row(book, DESIGNATION)
    seen = {k: row.get(k) for k in listed}
    check(seen == listed, f"list sheet row {seen}", f"{listed}")
    seen = database_row(d, list(recorded))
    check(seen == recorded, f"the database's record {seen}", f"{recorded}")


def check_workbook(book, count):
    """The formed document holds every typed and picked text; the list sheet's row the title
    block's texts and the sheet count of the formed document."""
    values = desk.sheet_values(book, DESIGNATION)
    texts = {desk.as_typed(v) for v in values.values()}
    wanted = [t for row in TYPED for t in row[3:5] if t] + [p[1] for p in PICKED]
    missing = [t for t in wanted if t not in texts]
    check(not missing, f"missing in the formed sheet: {missing}")
    row = desk.list_row(book, DESIGNATION)
    wanted = {"Обозначение": DESIGNATION, "Наименование": NAME, "Лит": LETTERS, "Разраб": DESIGNER[0],
              "КолЛистовДокумента": count}
    seen = {k: row.get(k) for k in wanted}
    check(seen == wanted, f"list sheet row {seen}", f"{wanted}")


def check_pdf(d, pdf, count):
    text = desk.pdf_text(pdf)
    flat = " ".join(text.split())
    for want in [DESIGNATION, NAME, DESIGNER[0], *UNITS, *UNITS.values()]:
        check(want in flat, f"PDF {os.path.basename(pdf)} without {want!r}")
    lines = text.splitlines()
    for _, first, _, quantity in PICKED:
        line = next((l for l in lines if first in l), "")
        check(quantity in line.split(), f"the PDF's line {line.strip()!r}", f"the quantity {quantity} in it")
    pages = text.count("\f")
    check(str(pages) == count, f"{pages} pages in the PDF", f"{count}, the count stored")
    d.note(f"PDF {os.path.basename(pdf)}: {pages} pages, {len(text)} characters")


if __name__ == "__main__":
    desk.main("third_day", third_day)
