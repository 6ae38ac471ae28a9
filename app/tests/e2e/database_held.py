"""Another user holds the database while a designer works: a second process keeps the file in a
transaction, a writer's (BEGIN IMMEDIATE: others still read it) or one that keeps readers out too
(BEGIN EXCLUSIVE, as a VACUUM or a large commit does), for 40 s (a little longer than the program
waits) or for 200 s. "Ввод" and the picker's "Закрыть" each wait for it 30 s from the key or the
click, no longer (then the rest of the command, as long as it takes on a file nobody holds), then
say so in one box, once; "Ввод" saves the workbook as ever. Nothing of the command reaches the
database, which stays sound (`ostrim-dbtool check`: PRAGMA integrity_check) with each holder's own
row in it once; the next "Ввод", the file let go, writes the title block's row again, still one."""

import os
import subprocess
import sys
import time

import desk
from desk import check
import places

# How long the program waits for another user's lock. Its box may show after the key or the click
# once the wait is over and the rest of the command is done: no later than the wait, the time a
# "Ввод" takes on a file nobody holds (the save, the reading again) and a little more.
WAIT = 30

HOLDER = """
import select, sqlite3, sys
c = sqlite3.connect(sys.argv[1], isolation_level=None, timeout=60)
c.execute(sys.argv[2])
c.execute("INSERT INTO PROJS (PROJ) VALUES ('другой пользователь')")
print('held', flush=True)
select.select([sys.stdin], [], [], float(sys.argv[3]))
c.execute('COMMIT')
"""


class Holder:
    """Another user's process holding the file in a transaction begun with `begin`, with a row of
    its own in PROJS, for `seconds` or until let go; then it commits."""

    def __init__(self, database, begin, seconds):
        self.process = subprocess.Popen([sys.executable, "-c", HOLDER, database, begin, str(seconds)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        line = self.process.stdout.readline()
        check(line.strip() == "held", repr(line), "the file held")

    def end(self, let_go):
        """Waits until the holder has committed, letting it go first when `let_go`."""
        if let_go:
            self.process.stdin.write("\n")
            self.process.stdin.flush()
        code = self.process.wait(timeout=WAIT * 2)
        check(code == 0, f"the holder's exit code {code}", "0")


def rows(database):
    """Every row of the documents' table, and how many rows the holder added."""
    return (desk.query(database, "SELECT * FROM DOCUS ORDER BY DOCU_ID"),
            desk.query(database, "SELECT count(*) FROM PROJS WHERE PROJ = 'другой пользователь' COLLATE BINARY")[0][0])


def sound(d):
    """The database checked by the program's tool (PRAGMA integrity_check, its tables the
    program's): it fails the scenario unless the file is sound."""
    out = desk.run(os.path.join(d.bin, "ostrim-dbtool"), "check", d.database)
    check(out.startswith("База данных в порядке"), out, "База данных в порядке: ...")


def said_once_in_time(d, started, within, what):
    """The command's one box, shown within `within` (seconds: from, to) of `started`, answered;
    no second one."""
    box = d.wait_window(places.MESSAGE_BOX, timeout=within[1] + 30)
    took = time.monotonic() - started
    d.note(f"{what}: the box {took:.1f} s after")
    check(within[0] <= took <= within[1], f"the box {took:.1f} s after {what}",
          f"between {within[0]:.1f} and {within[1]:.1f} s")
    boxes = places.acknowledge(d)  # «… база данных занята: её держит другой пользователь …»
    check(boxes == 1, f"{boxes} boxes", "one")
    return box


def database_held(d):
    d.step("the sample project, the program started with its database")
    book = d.make_sample_project()
    sheet, title = d.open(book)
    entered = "SELECT count(*) FROM DOCUS WHERE CMPU IS NOT NULL"
    check(desk.query(d.database, entered) == [(0,)], desk.query(d.database, entered), "no row entered yet")

    d.step("Ввод on a file nobody holds: the title block's row written; how long it takes")
    started = time.monotonic()
    places.enter_quietly(d, title, sheet, book)
    own = time.monotonic() - started
    d.note(f"Ввод took {own:.1f} s")
    check(desk.query(d.database, entered) == [(1,)], desk.query(d.database, entered), "the title block's row")
    within = (WAIT - 1, WAIT + own + 2)

    # Each command with the file taken just before its key or click: (the title-block window, the
    # holder).
    def input_held(begin, seconds):
        saved = desk.file_state(book)
        d.activate(title)
        holder = Holder(d.database, begin, seconds)
        started = time.monotonic()
        d.key("ctrl+i")  # Файл > Ввод
        said_once_in_time(d, started, within, "Ввод")
        d.wait_written(book, saved)
        return title, holder

    def close_held(begin, seconds):
        picker = places.open_picker_ticked(d, title, sheet)
        holder = Holder(d.database, begin, seconds)
        started = time.monotonic()
        d.click(picker, *places.PICKER_POINTS["Закрыть"])
        said_once_in_time(d, started, within, "Закрыть")
        d.wait_window("^Стандартные изделия$", gone=True)
        return d.wait_window(desk.TITLE_WINDOW), holder

    holders = 0
    for what, command, begin, seconds in (
            ("Ввод", input_held, "BEGIN EXCLUSIVE", 200), ("Ввод", input_held, "BEGIN IMMEDIATE", 40),
            ("the picker's Закрыть, an entry ticked", close_held, "BEGIN IMMEDIATE", 200),
            ("the picker's Закрыть, an entry ticked", close_held, "BEGIN EXCLUSIVE", 40)):
        d.step(f"{what}, the file held by another user ({begin}, {seconds} s): said once after 30 s")
        before = rows(d.database)
        title, holder = command(begin, seconds)
        d.wait_no_hourglass(sheet)
        d.wait_at_rest()
        check(not d.windows(places.MESSAGE_BOX), "a second box", "none")
        holder.end(let_go=seconds > WAIT * 2)
        holders += 1
        sound(d)
        check(rows(d.database) == (before[0], holders), rows(d.database)[1], f"the rows as they were, "
              f"the holder's {holders} times")

    d.step("the file let go: Ввод writes the title block's row again, still one")
    places.enter_quietly(d, title, sheet, book)
    check(desk.query(d.database, entered) == [(1,)], desk.query(d.database, entered), "the title block's row once")
    sound(d)

    d.step("closing")
    code = places.close_program(d)
    check(code == 0, f"exit code {code}", "0")


if __name__ == "__main__":
    desk.main("database_held", database_held)
