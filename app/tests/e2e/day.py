"""A designer's day with the real program: a new specification started from the title-block
window, its rows typed and pasted in the spreadsheet window, a row deleted by mistake and
brought back, the title block signed and dated, the document formed and exported, disbanded,
changed and formed again, the spreadsheet window closed with its question answered "Да"; then
the program started again on the workbook, the document entered once more without an edit, and
everything typed found in the workbook, the list sheet, the database and the PDF."""

import os
import time

import desk
from desk import check, Failure
import places

DESIGNATION = "АБВГ.468332.001"
NAME = "Модуль силовой"
SIGNATURES = {"Разраб.": "Орлов", "Пров.": "Зуев", "Н. контр.": "Белова", "Утв.": "Титов"}
DATES = {"Разраб.": "10.12.26", "Утв.": "11.12.2026"}

# The rows typed into the spreadsheet window from row 3 down: Формат, Зона, Поз., Обозначение,
# Наименование, Кол., Примечание; "\n" inside a name is Alt+Enter. Empty rows stay empty.
TYPED = [
    ["", "", "", "", "Документация"],
    [],
    ["А4", "", "", DESIGNATION + "СБ", "Сборочный чертеж"],
    ["А3", "", "", DESIGNATION + "Э3", "Схема электрическая\nпринципиальная"],
    ["А4", "", "", DESIGNATION + "ПЭ3", "Перечень элементов"],
    [],
    ["", "", "", "", "Сборочные единицы"],
    [],
    ["А4", "", "1", "АБВГ.467144.001", "Плата управления", "1"],
    ["А4", "", "2", "АБВГ.671111.001", "Трансформатор", "1"],
    ["А4", "", "3", "АБВГ.685621.001", "Жгут", "2"],
    [],
    ["", "", "", "", "Детали"],
    [],
    ["БЧ", "", "4", "АБВГ.711141.001", "Втулка", "4"],
    ["А4", "", "5", "АБВГ.741124.002", "Панель передняя", "1"],
    ["А4", "", "6", "АБВГ.741124.003", "Панель задняя", "1"],
    ["А4", "", "7", "АБВГ.745422.001", "Кронштейн", "2"],
    ["А4", "", "8", "АБВГ.752694.001", "Радиатор", "2"],
    ["БЧ", "", "9", "АБВГ.754152.001", "Прокладка", "0,5", "м"],
]
FIRST_ROW = 3
RADIATOR = 18  # its row among TYPED: its quantity is changed after the first forming
CHANGED_QUANTITY = "14"
# Five rows pasted from the clipboard below them (tab-separated, as another program copies them).
PASTED = [
    ["", "", "", "", "Стандартные изделия"],
    [],
    ["", "", "10", "", "Винт М3-6gх8.58.016 ГОСТ 17473-80", "8"],
    ["", "", "11", "", "Гайка М3-6Н.5.016 ГОСТ 5927-70", "8"],
    ["", "", "12", "", "Шайба 3.65Г.016 ГОСТ 6402-70", "8"],
]
COLUMNS = "ABCDEFG"
# What the picker adds: the entry of its list (from 0) and its name.
PICKED_ITEM = (0, "Болт М6-6gх20.58.016 ГОСТ 7798-70")
PICKED_MATERIAL = (6, "Сталь 20 ГОСТ 1050-2013")


# The typed and the pasted rows with the empty row between them, from FIRST_ROW down.
BLOCK = TYPED + [[]] + PASTED


def row_cells(row, number):
    """The cells A..G of a row of the sheet as the row's texts fill them: {address: text}."""
    return {f"{c}{number}": row[i] if i < len(row) else "" for i, c in enumerate(COLUMNS)}


def block_cells():
    cells = {}
    for i, row in enumerate(BLOCK):
        cells.update(row_cells(row, FIRST_ROW + i))
    return cells


def day(d):
    d.step("the sample project")
    book = d.make_sample_project()
    project_dir = os.path.dirname(book)

    d.step("ostrim WORKBOOK")
    sheet, title = d.open(book)
    d.shot()

    d.step("a new specification: Ctrl+N in the title-block window, its designation and name")
    places.new_document(d, title, DESIGNATION, NAME)
    d.shot()

    d.step("the signatures and two dates")
    for role, person in SIGNATURES.items():
        places.fill_field(d, title, role, person)
        if role in DATES:
            places.fill_field(d, title, role + " дата", DATES[role])
    d.shot()

    d.step("Ввод")
    saved = desk.file_state(book)
    places.click_field(d, title, "Ввод")
    d.wait_written(book, saved)  # saved on input
    d.wait_no_hourglass(sheet)
    d.shot()
    check(DESIGNATION in desk.sheet_names(book), f"sheets {desk.sheet_names(book)}", f"a sheet {DESIGNATION}")

    d.step("typing 20 rows in the spreadsheet window")
    d.activate(sheet)
    places.type_rows(d, sheet, FIRST_ROW, TYPED)
    d.shot()

    d.step("pasting 5 rows from the clipboard")
    d.clipboard("\n".join("\t".join(r + [""] * (7 - len(r))) for r in PASTED) + "\n")
    places.go_to_cell(d, sheet, f"A{FIRST_ROW + len(TYPED) + 1}")
    d.key("ctrl+v")
    d.shot()

    d.step("the workbook saved before the mistake: the typed and pasted rows, cell by cell")
    saved = desk.file_state(book)
    d.key("ctrl+s")
    d.wait_written(book, saved)
    desk.check_cells(book, DESIGNATION, block_cells())
    before = desk.sheet_dump(d.bin, book, DESIGNATION)

    d.step("a row deleted by mistake and brought back by Ctrl+Z")
    places.go_to_cell(d, sheet, f"A{FIRST_ROW + 14}")
    d.key("shift+space", "ctrl+minus")
    d.shot("deleted")
    d.key("ctrl+z")
    d.shot("undone")
    saved = desk.file_state(book)
    d.key("ctrl+s")
    d.wait_written(book, saved)
    after = desk.sheet_dump(d.bin, book, DESIGNATION)
    if after != before:
        diff = [l for l in before if l not in after][:5] + ["---"] + [l for l in after if l not in before][:5]
        raise Failure("the sheet after Ctrl+Z differs from the sheet before the deletion: " + " | ".join(diff))

    d.step("F2: forming")
    d.activate(title)
    d.key("F2")
    d.wait_no_hourglass(sheet)
    d.shot()

    d.step("PDF")
    # Forming put the window in place again, smaller.
    title = d.wait_window(desk.TITLE_WINDOW)
    pdf = places.export_pdf(d, title, project_dir)
    d.shot()
    check_pdf(d, pdf)

    d.step("F3: disbanding, a quantity changed")
    d.activate(title)
    d.key("F3")
    d.wait_no_hourglass(sheet)
    d.activate(sheet)
    places.go_to_cell(d, sheet, f"F{FIRST_ROW + RADIATOR}")
    d.type(CHANGED_QUANTITY + "\n")
    d.shot()

    d.step("a standard item and a material added with the picker")
    places.go_to_cell(d, sheet, "A1")
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    d.key("F11")  # Документ > База данных
    picker = places.wait_picker(d, "Документация")
    d.shot("picker")
    picker = places.pick_section(d, picker, "Стандартные изделия")
    d.click(picker, *places.picker_entry(PICKED_ITEM[0]))
    d.shot("standard item")
    picker = places.pick_section(d, picker, "Материалы")
    d.click(picker, *places.picker_entry(PICKED_MATERIAL[0]))
    d.shot("material")
    d.click(picker, *places.PICKER_POINTS["Закрыть"])
    d.wait_window("^Материалы$", gone=True)
    title = d.wait_window(desk.TITLE_WINDOW)
    d.shot()

    d.step("F2 again")
    d.activate(title)
    d.key("F2")
    d.wait_no_hourglass(sheet)
    d.shot()

    d.step("the settings dialog: no change-registration sheet, OK, F2")
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    d.key("ctrl+o")
    options = d.wait_window(r"Параметры$")
    d.shot()
    d.click(options, *places.OPTIONS_POINTS["ЛР"])
    d.shot("unticked")
    d.click(options, *places.OPTIONS_POINTS["OK"])
    d.wait_window(r"Параметры$", timeout=30, gone=True)
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    d.key("F2")
    d.wait_no_hourglass(sheet)
    d.shot()

    d.step("closing the spreadsheet window, answering Да")
    places.press_yes(d, places.ask_to_close(d, sheet))
    code = d.wait_exit(180)
    check(code == 0, f"exit code {code}", "0")

    d.step("started again: Ввод and PDF with no edit")
    sheet, title = d.open(book)
    d.shot()
    d.activate(title)
    since = time.time()
    d.key("ctrl+i")  # Файл > Ввод
    d.wait_no_hourglass(sheet)
    title = d.wait_window(desk.TITLE_WINDOW)  # in its place again
    places.click_menu(d, title, "PDF")
    pdf = places.wait_pdf(d, project_dir, since)
    places.acknowledge_no_viewer(d)
    d.shot()

    d.step("the typed values, the names and the dates in the workbook, the database and the PDF")
    check_workbook(book)
    check_database(d.database)
    check_pdf(d, pdf, changed=True)
    d.activate(sheet)
    code = places.close_program(d)
    check(code == 0, f"exit code {code}", "0")


def check_workbook(book):
    """The formed document's sheet holds every typed, pasted and picked text (its rows stand as
    forming lays them out: the typed rows were judged cell by cell before forming), the quantity
    as a number, and the list sheet's row the title block's texts."""
    values = desk.sheet_values(book, DESIGNATION)
    texts = {desk.as_typed(v) for v in values.values()}
    wanted = [PICKED_ITEM[1], PICKED_MATERIAL[1]] + [t for row in BLOCK for t in row if t]
    missing = [t for t in wanted if t not in texts]
    check(not missing, f"missing in the sheet: {missing}")
    check(0.5 in [v for v in values.values() if isinstance(v, (int, float))],
          f"quantities {sorted({v for v in values.values() if isinstance(v, (int, float))})}",
          "the number 0.5 among them")
    row = desk.list_row(book, DESIGNATION)
    for want in [NAME, *SIGNATURES.values(), *DATES.values()]:
        check(want in row.values(), f"list sheet row {row}", f"{want!r} in it")


def check_database(database):
    rows = desk.query(database, "SELECT NAIM, DESI, CHEC, NCON, APPR, DESD, APPD FROM DOCUS WHERE OBOZ = ? COLLATE BINARY",
                      DESIGNATION)
    want = (NAME, *SIGNATURES.values(), DATES["Разраб."], DATES["Утв."])
    check(rows and tuple(rows[-1]) == want, f"DOCUS rows {rows}", f"{want}")


def check_pdf(d, pdf, changed=False):
    text = desk.pdf_text(pdf)
    flat = " ".join(text.split())
    wanted = [DESIGNATION, "Радиатор", "Прокладка", "0,5", *SIGNATURES.values(), *DATES.values()]
    if changed:
        wanted += [PICKED_ITEM[1], PICKED_MATERIAL[1]]
    for want in wanted:
        check(want in flat, f"PDF {os.path.basename(pdf)} without {want!r}")
    if changed:
        check("Лист регистрации изменений" not in flat, "the change-registration sheet in the PDF",
              "none, as the settings say")
    line = next((l for l in text.splitlines() if "Прокладка" in l), "")
    check("0,5" in line.split(), f"the PDF's line {line.strip()!r}", "the quantity 0,5 in it")
    if changed:
        line = next((l for l in text.splitlines() if "Радиатор" in l), "")
        check(line.split()[-1:] == [CHANGED_QUANTITY], f"the PDF's line {line.strip()!r}",
              f"the quantity {CHANGED_QUANTITY} at its end")
    d.note(f"PDF {os.path.basename(pdf)}: {len(text)} characters")


if __name__ == "__main__":
    desk.main("day", day)
