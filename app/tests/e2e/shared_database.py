"""One database an office shares: DATA/DATABASE.sqlite above the program's folder (none beside the
program), owned by the administrator, writable by the designers' group (0664, the folder 2775).
The administrator rebuilds it with `ostrim-dbtool sample --force` and checks it with
`ostrim-dbtool check`: its mode, group and owner stay. A designer of that group, another user of
the computer, enters a title block: the row is written. Another program's SQLite file put in its
place while the picker is open: "Закрыть" of the picker and then "Ввод" each say so in one box,
and the file gets nothing. The DATA folder closed to the designers while the program runs (no
right to enter it): "Ввод" says so in one box, saves the workbook and writes nothing."""

import os
import shutil

import desk
from desk import check
import places

ADMINISTRATOR, DESIGNER, DESIGNERS = 4001, 4002, 4100


def shared_database(d):
    d.step("the office's database in DATA above the program, the administrator's, the designers' to write")
    d.as_user(DESIGNER, groups=[DESIGNERS])
    data = os.path.join(d.root, "DATA")
    database = os.path.join(data, "DATABASE.sqlite")
    os.makedirs(data)
    shutil.move(d.database, database)
    os.chown(data, 0, DESIGNERS)
    os.chmod(data, 0o2775)
    os.chown(database, ADMINISTRATOR, DESIGNERS)
    os.chmod(database, 0o664)

    d.step("the administrator rebuilds and checks it")
    tool = os.path.join(d.bin, "ostrim-dbtool")
    inode = os.stat(database).st_ino
    desk.run(tool, "sample", "--force", database)
    after = desk.content_and_rights(database)
    check(os.stat(database).st_ino != inode, "the same file", "a new one in its place")
    check(after[1:] == (ADMINISTRATOR, DESIGNERS, 0o664), after[1:], (ADMINISTRATOR, DESIGNERS, 0o664))
    out = desk.run(tool, "check", database)
    check(out.startswith("База данных в порядке"), out, "База данных в порядке: ...")

    d.step("a designer of the group enters the title block")
    book = d.make_sample_project()
    for base, folders, files in os.walk(d.project):
        for name in [base] + [os.path.join(base, f) for f in folders + files]:
            os.chown(name, DESIGNER, DESIGNER)
    sheet, title = d.open(book)
    written = "SELECT count(*) FROM DOCUS WHERE CMPU IS NOT NULL"
    places.enter_quietly(d, title, sheet, book)
    check(desk.query(database, written) == [(1,)], desk.query(database, written), "the title block's row")
    rights = desk.content_and_rights(database)[1:]
    check(rights == after[1:], rights, after[1:])

    d.step("the DATA folder closed to the designers: Ввод says so once, the workbook saved")
    os.chmod(data, 0o2770)
    os.chown(data, 0, 0)
    kept = desk.content_and_rights(database)
    saved = desk.file_state(book)
    d.activate(title)
    d.key("ctrl+i")
    boxes = places.acknowledge(d)  # «… не записано в базу данных: нет прав на доступ к папке …DATA …»
    check(boxes == 1, f"{boxes} boxes", "one")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    d.wait_at_rest()
    check(not d.windows(places.MESSAGE_BOX), "a second box", "none")
    check(desk.content_and_rights(database) == kept, "the file changed", "it as it was")
    os.chown(data, 0, DESIGNERS)
    os.chmod(data, 0o2775)

    d.step("another program's SQLite file put in its place while the picker is open: Закрыть says so once")
    d.activate(title)
    d.key("F11")
    picker = places.wait_picker(d, "Документация")
    d.wait_no_hourglass(sheet)
    foreign = os.path.join(d.root, "notes.sqlite")
    desk.run("/usr/bin/python3", "-c",
             "import sqlite3, sys; sqlite3.connect(sys.argv[1]).execute('CREATE TABLE NOTES (TEXT TEXT)')", foreign)
    os.chmod(foreign, 0o666)
    os.replace(foreign, database)
    foreign_state = desk.content_and_rights(database)
    d.click(picker, *places.PICKER_POINTS["Закрыть"])
    boxes = places.acknowledge(d)  # «Файл … не является базой данных программы: нет таблицы DOCUS»
    check(boxes == 1, f"{boxes} boxes", "one")
    d.wait_window("^Документация$", gone=True)
    title = d.wait_window(desk.TITLE_WINDOW)
    d.wait_no_hourglass(sheet)
    d.wait_at_rest()
    check(not d.windows(places.MESSAGE_BOX), "a second box", "none")

    d.step("Ввод on it: said once, the workbook saved, the file untouched")
    saved = desk.file_state(book)
    d.activate(title)
    d.key("ctrl+i")  # Файл > Ввод
    boxes = places.acknowledge(d)
    check(boxes == 1, f"{boxes} boxes", "one")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    d.wait_at_rest()
    check(not d.windows(places.MESSAGE_BOX), "a second box", "none")
    check(desk.content_and_rights(database) == foreign_state, "the file changed", "it as it was")

    d.step("closing")
    code = places.close_program(d)
    check(code == 0, f"exit code {code}", "0")


if __name__ == "__main__":
    desk.main("shared_database", shared_database)
