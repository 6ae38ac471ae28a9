"""A database that vanishes while the program runs (a lost network share, a file moved by an
administrator): BAZA.sqlite beside the program, found at start-up, is removed while the picker is
open, another database lying in a DATA folder above the program (the next place the start-up's
search looks). Its "Закрыть" says that the specification's contents are not written to the
database and names the file; "Ввод" then says the same of the title block, once, and saves the
workbook as ever. No database file is made anywhere, and the other database is left byte for byte
as it was. The administrator then rebuilds the database at its path (`ostrim-dbtool sample
--force`) while the program runs: the next "Ввод" writes into the rebuilt file. A run started
without a database says so at start-up, as always, and nothing more at "Ввод" or at the picker's
"Закрыть", and writes no database anywhere. A database put beside the program while that run goes
on is found by its next command: the picker (F11) shows its entries, one ticked goes into the
specification, and Ctrl+I writes the title block's row into it."""

import os
import shutil

import desk
from desk import check
import places

# The sample project's specification, and the first standard item of the sample database.
SPECIFICATION = "АБВГ.436234.001"
PICKED = "Болт М6-6gх20.58.016 ГОСТ 7798-70"


def tick_first_standard_item(d, title, sheet):
    """F11, the first entry of «Стандартные изделия» ticked, «Закрыть»: nothing said. Returns the
    title-block window shown again."""
    picker = places.open_picker_ticked(d, title, sheet)
    d.click(picker, *places.PICKER_POINTS["Закрыть"])
    d.wait_window("^Стандартные изделия$", gone=True)
    title = d.wait_window(desk.TITLE_WINDOW)
    d.wait_no_hourglass(sheet)
    d.wait_at_rest()
    check(not d.windows(places.MESSAGE_BOX), "a message box", "none")
    return title


def picked_in(book):
    """How many cells of the saved specification hold the picked item."""
    return [str(v) for v in desk.sheet_values(book, SPECIFICATION).values()].count(PICKED)


def databases(root):
    """Every database file and journal under the folder."""
    return sorted(os.path.join(base, f) for base, _, files in os.walk(root) for f in files
                  if f.lower().endswith((".sqlite", ".sqlite-journal", ".sqlite-wal")))


def database_gone(d):
    d.step("the sample project, the program started with its database; another one in DATA above it")
    other = os.path.join(d.root, "DATA", "DATABASE.sqlite")
    os.makedirs(os.path.dirname(other))
    shutil.copy2(d.database, other)
    with open(other, "rb") as f:
        other_bytes = f.read()

    def other_unchanged():
        with open(other, "rb") as f:
            return f.read() == other_bytes
    book = d.make_sample_project()
    sheet, title = d.open(book)
    check(databases(d.root) == sorted([d.database, other]), databases(d.root), [d.database, other])

    d.step("the picker open, the database removed meanwhile, then Закрыть")
    d.activate(title)
    d.key("F11")
    picker = places.wait_picker(d, "Документация")
    d.wait_no_hourglass(sheet)
    os.remove(d.database)
    d.shot()
    d.click(picker, *places.PICKER_POINTS["Закрыть"])
    boxes = places.acknowledge(d)  # «Содержание спецификации «…» не записано в базу данных: файл ... не найден.»
    check(boxes == 1, f"{boxes} boxes", "one")
    d.wait_window("^Документация$", gone=True)
    title = d.wait_window(desk.TITLE_WINDOW)
    d.shot()

    d.step("Ввод: the title block not written to the database, said once; the workbook saved")
    saved = desk.file_state(book)
    d.activate(title)
    d.key("ctrl+i")  # Файл > Ввод
    boxes = places.acknowledge(d)  # «Содержание основной надписи «…» не записано в базу данных: ...»
    check(boxes == 1, f"{boxes} boxes", "one")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    d.shot()
    check(databases(d.root) == [other], databases(d.root), "no database file made")
    check(other_unchanged(), "the other database changed", "it byte for byte as it was")

    d.step("the database rebuilt at its path while the program runs; Ввод writes into it")
    desk.run(os.path.join(d.bin, "ostrim-dbtool"), "sample", "--force", d.database)
    written = "SELECT count(*) FROM DOCUS WHERE CMPU IS NOT NULL"
    check(desk.query(d.database, written) == [(0,)], desk.query(d.database, written), "no row written yet")
    places.enter_quietly(d, title, sheet, book)
    check(desk.query(d.database, written) == [(1,)], desk.query(d.database, written), "the title block's row")
    check(other_unchanged(), "the other database changed", "it byte for byte as it was")

    d.step("closing")
    code = places.close_program(d)
    check(code == 0, f"exit code {code}", "0")
    os.remove(d.database)
    shutil.rmtree(os.path.dirname(other))

    d.step("started again without a database: said at start-up as ever")
    d.start(book)
    boxes = places.acknowledge(d)  # «Не удалось поключиться к базе данных»
    check(boxes == 1, f"{boxes} boxes", "one")
    sheet = d.wait_window(desk.SHEET_WINDOW)
    title = d.wait_window(desk.TITLE_WINDOW)
    d.wait_no_hourglass(sheet)
    d.ru()

    d.step("Ввод: nothing said, the workbook saved")
    places.enter_quietly(d, title, sheet, book)
    check(databases(d.root) == [], databases(d.root), "no database file made")

    d.step("the picker and its Закрыть: nothing said, no entry to tick")
    title = tick_first_standard_item(d, title, sheet)
    check(databases(d.root) == [], databases(d.root), "no database file made")

    d.step("the database put beside the program while it runs: F11 shows its entries, one ticked")
    picked_before = picked_in(book)
    shutil.copy2(os.path.join(d.bin, "BAZA.sqlite"), d.database)
    title = tick_first_standard_item(d, title, sheet)

    d.step("Ctrl+I: the row written into it, the picked item saved in the specification")
    places.enter_quietly(d, title, sheet, book)
    entered = "SELECT count(*) FROM DOCUS WHERE OBOZ = ? COLLATE BINARY AND CMPU IS NOT NULL"
    check(desk.query(d.database, entered, SPECIFICATION) == [(1,)], desk.query(d.database, entered, SPECIFICATION),
          "the title block's row")
    check(picked_in(book) == picked_before + 1, f"{picked_in(book)} times {PICKED}", f"{picked_before + 1}")
    check(databases(d.root) == [d.database], databases(d.root), "the database put in place alone")

    d.step("closing")
    code = places.close_program(d)
    check(code == 0, f"exit code {code}", "0")


if __name__ == "__main__":
    desk.main("database_gone", database_gone)
