"""A new document waiting for its input is no longer waiting once another designer has entered it.
The first designer starts a new document in the sample workbook (its designation and a name typed,
no Ввод), saves the workbook and closes it, the program still running on another workbook. A second
designer, another user of the computer with a run of his own, opens the workbook, enters the same
document (its designation selected in the specification, Ctrl+N, the designation and his name typed,
Ввод, which saves) and ends his run. The first designer opens the workbook again and shows that
document: his window reads it from its «список» row, so his Ввод writes the second designer's name
back, not the name he typed before; the workbook and the database hold it."""

import copy
import os
import time

import desk
from desk import check
import places

OTHER_DESIGNER = 4002
DESIGNATION = "АБВГ.301307.037"
MINE = "Модуль связи 7"
THEIRS = "Блок связи 29"
SPECIFICATION = "АБВГ.436234.001"
# A designation cell of the specification below its rows, where the second designer types the
# designation to select it.
CELL = "D90"


def empty_workbook(d):
    """A workbook beside the project, which keeps the first run going while the sample workbook is
    closed: its one sheet an empty «список», where the window shows no document and starts none."""
    path = os.path.join(d.root, "черновик.xlsx")
    desk.run("/usr/bin/python3", "-c",
             "import openpyxl, sys; b = openpyxl.Workbook(); b.active.title = 'список'; b.save(sys.argv[1])", path)
    return path


def other_designer(d):
    """The desk as a second user of the computer sees it: his own user folders, the program and the
    project the same; his run starts through setpriv and is told from the first by its process."""
    other = copy.copy(d)
    other.env = dict(d.env)
    home = os.path.join(d.root, "other")
    for var, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                     ("XDG_STATE_HOME", "state"), ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "runtime")):
        path = os.path.join(home, sub)
        os.makedirs(path, mode=0o700)
        os.chown(path, OTHER_DESIGNER, OTHER_DESIGNER)
        other.env[var] = path
    os.chmod(d.root, 0o755)
    os.chown(home, OTHER_DESIGNER, OTHER_DESIGNER)
    os.chmod(d.program_dir, 0o777)
    for f in os.listdir(d.program_dir):
        path = os.path.join(d.program_dir, f)
        os.chmod(path, 0o755 if os.access(path, os.X_OK) else 0o666)
    for base, folders, files in os.walk(d.project):
        os.chmod(base, 0o777)
        for f in files:
            os.chmod(os.path.join(base, f), 0o666)
    other.runner = ["setpriv", f"--reuid={OTHER_DESIGNER}", f"--regid={OTHER_DESIGNER}", "--clear-groups"]
    other.process = None
    return other


def entered_elsewhere(d):
    if os.geteuid() != 0:
        raise desk.Skip("only root runs the program as another user")
    d.step("ostrim WORKBOOK DRAFT: the sample and a draft open")
    book = d.make_sample_project()
    draft = empty_workbook(d)
    d.start(draft, book)
    sheet = d.wait_window(desk.SHEET_WINDOW)
    title = d.wait_window(desk.TITLE_WINDOW)
    d.wait_no_hourglass(sheet)
    d.wait_at_rest()
    d.ru()

    d.step("a new document: Ctrl+N, its designation and a name, no Ввод")
    places.new_document(d, title, DESIGNATION, MINE)
    d.wait_at_rest()
    d.shot()

    d.step("the specification's tab, the workbook saved and closed")
    title = places.go_to_sheet(d, sheet, f"'{SPECIFICATION}'!A1")
    d.activate(sheet)
    d.press("ctrl+s")
    d.wait_at_rest()
    d.activate(sheet)
    d.press("ctrl+w")
    d.wait_at_rest()
    places.answer_if_asked(d, "no")
    end = time.monotonic() + 30
    while time.monotonic() < end and "БП-24" in d.window_name(sheet):
        time.sleep(0.2)
    check("БП-24" not in d.window_name(sheet), d.window_name(sheet), "the draft on screen")
    d.shot()

    d.step("the second designer enters the same document in a run of his own")
    other = other_designer(d)
    other.start(book)
    other_sheet = other.wait_window(desk.SHEET_WINDOW)
    other_title = other.wait_window(desk.TITLE_WINDOW)
    other.wait_no_hourglass(other_sheet)
    other.wait_at_rest()
    other.activate(other_sheet)
    places.go_to_cell(other, other_sheet, CELL)
    other.type(DESIGNATION + "\n")
    places.go_to_cell(other, other_sheet, CELL)
    other.wait_at_rest()
    other_title = other.wait_window(desk.TITLE_WINDOW)
    saved = desk.file_state(book)
    places.new_document(other, other_title, DESIGNATION, THEIRS)
    other.wait_at_rest()
    other.shot("the second designer's document")
    places.enter_quietly(other, other_title, other_sheet, book)
    check(desk.file_state(book) != saved, "the workbook not saved", "saved by the second designer's Ввод")
    row = desk.list_row(book, DESIGNATION)
    check(row.get("Наименование") == THEIRS, row.get("Наименование"), THEIRS)
    code = places.close_program(other, answer="no")
    check(code == 0, f"the second run's exit code {code}", "0")

    d.step("the first designer opens the workbook again and shows the document")
    d.activate(sheet)
    d.press("ctrl+o")
    dialog = d.wait_window(r"^Открыть книгу", timeout=30)
    d.activate(dialog)
    d.type(book + "\n")
    d.wait_window(r"^БП-24\.xlsx", timeout=60)
    d.wait_at_rest()
    # Saved by the second designer's Ввод on the document's sheet: it is the sheet on screen. Away
    # to the specification and back by its tab, as a user looks again.
    title = d.wait_window(desk.TITLE_WINDOW)
    d.shot("the workbook opened again")
    title = places.go_to_sheet(d, sheet, f"'{SPECIFICATION}'!A1")
    title = places.go_to_sheet(d, sheet, f"'{DESIGNATION}'!A1")
    d.shot("the document shown again")

    d.step("Ввод writes what the window shows: the second designer's name")
    places.enter_quietly(d, title, sheet, book)
    row = desk.list_row(book, DESIGNATION)
    check(row.get("Наименование") == THEIRS, row.get("Наименование"), THEIRS)
    names = desk.query(d.database, "SELECT NAIM FROM DOCUS WHERE OBOZ = ? COLLATE BINARY", DESIGNATION)
    check(names and all(n == (THEIRS,) for n in names), names, [(THEIRS,)])
    code = places.close_program(d, answer="no")
    check(code == 0, f"exit code {code}", "0")


if __name__ == "__main__":
    desk.main("entered_elsewhere", entered_elsewhere)
