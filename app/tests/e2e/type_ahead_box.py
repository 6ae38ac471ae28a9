"""Keys and clicks made while the program works are one queue: each lands, in the order it was made,
where it was aimed, and none answers a box it was not made for.

- A document deleted (Документ > Удалить, Ctrl+D), the program stopped (as a busy machine stops
  it) as its question is answered and keys typed on at once: the window they were typed into is
  loaded anew for the next document, and the keys are dropped, not typed into that document.
- «Острим» > «PDF» chosen in the spreadsheet window on a desk where no program opens a PDF, the
  program stopped at that moment while the user types into the sheet, clicks another cell, types
  there, goes to a cell through the address box and types 200 keys more, then let go. The box that
  says no program opened the PDF takes none of them and stays until the user answers it, and then
  every key and click lands in the sheet, in its order, in the cells it was meant for.
- «PDF» again, a name with spaces typed on at a typist's pace while the box comes up: the box is
  not answered by a space, and the name lands whole."""

import os
import random
import signal
import string
import time

import desk
from desk import check, run
import places

SHEET = "АБВГ.436234.001"
ELEMENTS = "АБВГ.436234.001ПЭ3"
# The «Острим» menu of the spreadsheet window: its item «PDF», from the menu's upper left corner.
PDF_ITEM = (40, 99)
MESSAGE_BOX = r"^Острим [0-9.]+$"
# Typed into the window while Ctrl+D reloads it: in its designation field, they would rename the
# document's sheet.
DROPPED = "ZZZ"
# 20 cells of 9 characters and Enter.
CELLS = [f"k{i:02d}" + "".join(random.Random(i).choices(string.ascii_lowercase, k=6)) for i in range(20)]
FIRST_OF_MANY = 95
NAME = "Блок питания 24 В"


def stopped(d):
    """While the program stands stopped (a SIGSTOP), the input sent to it waits in the X server."""
    class Stop:
        def __enter__(self):
            os.kill(d.process.pid, signal.SIGSTOP)

        def __exit__(self, *exc):
            os.kill(d.process.pid, signal.SIGCONT)
    return Stop()


def choose_pdf(d, sheet):
    """«Острим» > «PDF»: the menu opened and waited for, then its item clicked (the caller decides
    what happens right after the click)."""
    d.activate(sheet)
    places.click_sheet_menu(d, sheet, "Острим")
    d.wait_list()
    return d.lists()[-1]


def answer_box(d):
    """The box that says no program opened the PDF, on the screen a second later still (nothing
    typed answered it), answered Ввод."""
    box = d.wait_window(MESSAGE_BOX, timeout=30)
    time.sleep(1)
    d.shot("the box")
    check(box in d.windows(MESSAGE_BOX), "the box gone unanswered", "it on the screen")
    d.activate(box)
    d.key("Return")
    d.wait_gone(box)
    d.wait_at_rest()


def type_ahead_box(d):
    d.step("ostrim WORKBOOK on the list of elements")
    book = d.make_sample_project()
    sheet, title = d.open(book)
    if d.opens_files():
        raise desk.Skip("a program here opens PDF files: no box comes")
    title = places.go_to_sheet(d, sheet, f"'{ELEMENTS}'!A1")

    d.step("Ctrl+D answered, the program stopped, keys typed into the window it loads anew")
    d.activate(title)
    d.key("ctrl+d")
    question = d.wait_window(MESSAGE_BOX, timeout=30)
    d.activate(question)
    with stopped(d):
        run("xdotool", "key", "Return")
        time.sleep(0.1)
        run("xdotool", "type", "--delay", "20", DROPPED)
        run("xdotool", "key", "--delay", "20", "Tab")
        run("xdotool", "type", "--delay", "20", DROPPED)
    title = places.wait_new_title(d, [title])
    d.wait_at_rest()
    d.shot("the window loaded anew")
    d.key("Escape")
    d.wait_window(desk.TITLE_WINDOW, gone=True)

    d.step("«Острим» > «PDF» chosen while the program stands stopped, keys and clicks made, the program let go")
    # The middle of D92 as the screen shows it, then the current cell back to D90.
    places.go_to_cell(d, sheet, "D92")
    d.wait_at_rest()
    d92 = places.current_cell(d, sheet)
    places.go_to_cell(d, sheet, "D90")
    menu = choose_pdf(d, sheet)
    # The program is stopped before it reads the click: here the PDF is made and its box shown
    # within 0.1 s of the click, and keys typed once the box is on the screen are the box's.
    with stopped(d):
        d.click(menu, *PDF_ITEM)
        time.sleep(0.1)
        # Sent to the sheet's window, which has the keyboard: the program reads them once it runs.
        run("xdotool", "type", "--delay", "10", "TA1")
        run("xdotool", "key", "--delay", "10", "Tab")
        d.click(sheet, *d92)
        run("xdotool", "type", "--delay", "10", "CLICKED")
        run("xdotool", "key", "--delay", "10", "Return")
        d.click(sheet, *places.ADDRESS_BOX)
        run("xdotool", "key", "--delay", "10", "ctrl+a")
        run("xdotool", "type", "--delay", "10", f"D{FIRST_OF_MANY}")
        run("xdotool", "key", "--delay", "10", "Return")
        for text in CELLS:
            run("xdotool", "type", "--delay", "10", text)
            run("xdotool", "key", "--delay", "10", "Return")

    d.step("the box that no program opened the PDF: it stands until it is answered")
    answer_box(d)
    d.shot()

    d.step("«PDF» again, a name typed on at a typist's pace while its box comes up")
    places.go_to_cell(d, sheet, "E90")
    menu = choose_pdf(d, sheet)
    d.click(menu, *PDF_ITEM)
    run("xdotool", "type", "--delay", "150", NAME)
    answer_box(d)
    d.key("Return")
    d.wait_at_rest()
    d.shot()

    d.step("closing, answering Да")
    code = places.close_program(d, answer="yes")
    check(code == 0, f"exit code {code}", "0")

    d.step("the keys typed into the window loaded anew in no document; every other key and click in the sheet")
    sheets = desk.sheet_names(book)
    check(sheets == ["список", "дерево", SHEET], f"sheets {sheets}", f"список, дерево, {SHEET}")
    row = desk.list_row(book, SHEET)
    check((row["Лист"], row["Обозначение"]) == (SHEET, SHEET), f"the list row {row}", f"sheet and designation {SHEET}")
    cells = {"D90": "TA1", "E90": NAME, "D91": "", "E91": "", "D92": "CLICKED", "E92": "", "D93": "", "D94": ""}
    for i, text in enumerate(CELLS + [""]):
        cells.update({f"D{FIRST_OF_MANY + i}": text, f"E{FIRST_OF_MANY + i}": ""})
    desk.check_cells(book, SHEET, cells)


if __name__ == "__main__":
    desk.main("type_ahead_box", type_ahead_box)
