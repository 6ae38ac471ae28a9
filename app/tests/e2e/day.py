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


def typed_texts():
    texts = [PICKED_ITEM[1], PICKED_MATERIAL[1]]
    for row in TYPED + PASTED:
        texts += [t for t in row if t]
    return texts


def type_rows(d, sheet, first, rows):
    """Types rows into the spreadsheet window from column A of row `first`: Tab between the
    cells, Enter at the end (back to column A of the next row), Alt+Enter inside a name. Each
    cell's text goes in one run of keys and the program settles before the next key."""
    places.go_to_cell(d, sheet, f"A{first}")
    for row in rows:
        if not row:
            d.key("Down")
            continue
        last = max(i for i, text in enumerate(row) if text)
        for i, text in enumerate(row[:last + 1]):
            lines = text.split("\n")
            for j, line in enumerate(lines):
                if j:
                    d.key("alt+Return")
                # The cell's text and the key that ends it in one run; the next cell's keys come
                # once the program has taken it.
                end = "\n" if i == last and j == len(lines) - 1 else "\t" if j == len(lines) - 1 else ""
                d.keys_of(line + end)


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
        places.click_field(d, title, role)
        d.type(person)
        d.key("Return")
        if role in DATES:
            places.click_field(d, title, role + " дата")
            d.type(DATES[role])
            d.key("Return")
    d.shot()

    d.step("Ввод")
    places.click_field(d, title, "Ввод")
    d.wait_window(r"^БП-24\.xlsx — Острим$", timeout=60)  # saved on input
    d.shot()
    check(DESIGNATION in desk.sheet_names(book), f"sheets {desk.sheet_names(book)}", f"a sheet {DESIGNATION}")

    d.step("typing 20 rows in the spreadsheet window")
    d.activate(sheet)
    type_rows(d, sheet, FIRST_ROW, TYPED)
    d.shot()

    d.step("pasting 5 rows from the clipboard")
    d.clipboard("\n".join("\t".join(r + [""] * (7 - len(r))) for r in PASTED) + "\n")
    places.go_to_cell(d, sheet, f"A{FIRST_ROW + len(TYPED) + 1}")
    d.key("ctrl+v")
    d.shot()

    d.step("the workbook saved before the mistake")
    d.key("ctrl+s")
    d.wait_window(r"^БП-24\.xlsx — Острим$", timeout=60)
    before = desk.sheet_dump(d.bin, book, DESIGNATION)

    d.step("a row deleted by mistake and brought back by Ctrl+Z")
    places.go_to_cell(d, sheet, f"A{FIRST_ROW + 14}")
    d.key("shift+space", "ctrl+minus")
    d.shot("deleted")
    d.key("ctrl+z")
    d.shot("undone")
    d.key("ctrl+s")
    d.wait_window(r"^БП-24\.xlsx — Острим$", timeout=60)
    after = desk.sheet_dump(d.bin, book, DESIGNATION)
    if after != before:
        diff = [l for l in before if l not in after][:5] + ["---"] + [l for l in after if l not in before][:5]
        raise Failure("the sheet after Ctrl+Z differs from the sheet before the deletion: " + " | ".join(diff))

    d.step("F2: forming")
    d.activate(title)
    d.key("F2")
    d.shot()

    d.step("PDF")
    # Forming put the window in place again, smaller.
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    since = time.time()
    places.click_menu(d, title, "PDF")
    pdf = places.wait_pdf(d, project_dir, since)
    d.shot()
    check_pdf(d, pdf)

    d.step("F3: disbanding, a quantity changed")
    d.activate(title)
    d.key("F3")
    d.activate(sheet)
    places.go_to_cell(d, sheet, f"F{FIRST_ROW + RADIATOR}")
    d.keys_of(CHANGED_QUANTITY + "\n")
    d.shot()

    d.step("a standard item and a material added with the picker")
    places.go_to_cell(d, sheet, "A1")
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    d.key("F11")  # Документ > База данных
    picker = places.wait_picker(d)
    d.shot("picker")
    d.click(picker, *places.PICKER_POINTS["Стандартные изделия"])
    d.click(picker, *places.picker_entry(PICKED_ITEM[0]))
    d.shot("standard item")
    d.click(picker, *places.PICKER_POINTS["Материалы"])
    d.click(picker, *places.picker_entry(PICKED_MATERIAL[0]))
    d.shot("material")
    d.click(picker, *places.PICKER_POINTS["Закрыть"])
    title = d.wait_window(desk.TITLE_WINDOW)
    d.shot()

    d.step("F2 again")
    d.activate(title)
    d.key("F2")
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
    d.shot()

    d.step("closing the spreadsheet window, answering Да")
    places.press_yes(d, places.ask_to_close(d, sheet))
    code = d.wait_exit(60)
    check(code == 0, f"exit code {code}", "0")

    d.step("started again: Ввод and PDF with no edit")
    sheet, title = d.open(book)
    d.shot()
    d.activate(title)
    since = time.time()
    d.key("ctrl+i")  # Файл > Ввод
    places.click_menu(d, title, "PDF")
    pdf = places.wait_pdf(d, project_dir, since)
    d.shot()

    d.step("the typed values, the names and the dates in the workbook, the database and the PDF")
    check_workbook(book)
    check_database(d.database)
    check_pdf(d, pdf, changed=True)
    d.activate(sheet)
    code = places.close_program(d, sheet)
    check(code == 0, f"exit code {code}", "0")


def check_workbook(book):
    values = desk.sheet_values(book, DESIGNATION)
    texts = {str(v) for v in values.values()}
    missing = [t for t in typed_texts() if t not in texts and not _numeric(t, values)]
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


def _numeric(text, values):
    try:
        number = float(text.replace(",", "."))
    except ValueError:
        return False
    return number in [v for v in values.values() if isinstance(v, (int, float))]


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
