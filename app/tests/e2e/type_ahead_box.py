"""Keys typed ahead of a box: «Острим» > «PDF» chosen in the spreadsheet window on a desk where no
program opens a PDF, the program stopped at that moment (as a busy machine stops it) while the
user types on into the sheet, then let go. The keys wait for the command: the box that says no
program opened the PDF takes none of them and stays until the user answers it, and then every
key lands in the sheet, in its order, in the cells it was meant for."""

import os
import signal
import time

import desk
from desk import check, run
import places

SHEET = "АБВГ.436234.001"
# The «Острим» menu of the spreadsheet window: its item «PDF», from the menu's upper left corner.
PDF_ITEM = (40, 99)


def type_ahead_box(d):
    d.step("ostrim WORKBOOK, the title-block window closed (Esc)")
    book = d.make_sample_project()
    sheet, title = d.open(book)
    d.activate(title)
    d.key("Escape")
    d.wait_window(desk.TITLE_WINDOW, gone=True)
    if d.opens_files():
        raise desk.Skip("a program here opens PDF files: no box comes")

    d.step("«Острим» > «PDF» chosen while the program stands stopped, keys typed, the program let go")
    places.go_to_cell(d, sheet, "D90")
    d.activate(sheet)
    places.click_sheet_menu(d, sheet, "Острим")
    d.wait_list()
    menu = d.lists()[-1]
    # The program is stopped before it reads the click: here the PDF is made and its box shown
    # within 0.1 s of the click, and keys typed once the box is on the screen are the box's.
    os.kill(d.process.pid, signal.SIGSTOP)
    try:
        d.click(menu, *PDF_ITEM)
        time.sleep(0.1)
        # Sent to the sheet's window, which has the keyboard: the program reads them once it runs.
        run("xdotool", "type", "--delay", "10", "TA1")
        run("xdotool", "key", "--delay", "10", "Tab")
        run("xdotool", "type", "--delay", "10", "TA2")
        run("xdotool", "key", "--delay", "10", "Return", "Down", "Down", "Right")
        run("xdotool", "type", "--delay", "10", "TA3")
        run("xdotool", "key", "--delay", "10", "Return")
    finally:
        os.kill(d.process.pid, signal.SIGCONT)

    d.step("the box that no program opened the PDF: it stands until it is answered")
    box = d.wait_window(r"^Острим [0-9.]+$", timeout=120)
    d.shot()
    time.sleep(1)
    check(box in d.windows(r"^Острим [0-9.]+$"), "the box gone unanswered", "it on the screen")
    d.activate(box)
    d.key("Return")
    d.wait_gone(box)
    d.wait_at_rest()
    d.shot()

    d.step("closing, answering Да")
    code = places.close_program(d, answer="yes")
    check(code == 0, f"exit code {code}", "0")

    d.step("every key in the sheet, in its order")
    desk.check_cells(book, SHEET, {"D90": "TA1", "E90": "TA2", "D91": "", "D92": "", "D93": "",
                                   "E93": "TA3", "E91": "", "E92": "", "F90": ""})


if __name__ == "__main__":
    desk.main("type_ahead_box", type_ahead_box)
