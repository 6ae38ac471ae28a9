"""Where a user clicks in the program's windows, and the small acts every scenario repeats.

The points are in the window's client area, as the windows lay their controls out (the
title-block window's controls stand where its catalogue places them; the spreadsheet window's
address box is the first thing under its menu)."""

import hashlib
import os
import re
import time

import desk
from desk import Failure, run


def digest(path):
    """The file's bytes as one hash: a file left as it was keeps it."""
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()

# The title-block window (full size, with the control panel).
TITLE_POINTS = {
    "name": (424, 232),
    "Разраб.": (135, 191),
    "Разраб. дата": (250, 191),
    "Пров.": (135, 213),
    "Пров. дата": (250, 213),
    "Н. контр.": (135, 257),
    "Н. контр. дата": (250, 257),
    "Утв.": (135, 279),
    "Утв. дата": (250, 279),
    "Лит.": (596, 209),
    "Титульный лист": (80, 378),
    "Титульный лист button": (250, 378),
    "Ввод": (510, 379),
    "Ввод + PDF": (603, 379),
    "Выход": (696, 379),
}

# The database picker, opened on the section "Документация" (its tree's first node expanded).
PICKER_POINTS = {
    "Стандартные изделия": (486, 255),  # then the node expands and the tree scrolls
    "Материалы": (459, 435),            # where it stands after that
    "Закрыть": (634, 636),
    "Кол.": (460, 554),                 # an item's quantity, in the sections of items
}
# The check box of the n-th entry (from 0) of the picker's list.
def picker_entry(n):
    return (15, 54 + 14 * n)


# The title-block window's toolbar (the same in its full and its small form).
TITLE_TOOLBAR = {"База данных": (213, 32)}

# The floating list of a field of the title-block window: the height of its rows, and the middle
# of the first row from the list's upper edge.
FLOAT_LIST_ROW = 13
FLOAT_LIST_FIRST = 7


# The settings dialog ("Параметры"), its first page.
OPTIONS_POINTS = {"ЛР": (143, 60), "OK": (628, 504)}

# The title-page dialog's OK button, from the dialog's lower right corner.
TITLE_PAGE_OK = (-59, -83)
# The title-page dialog's boxes on its white sheet: the classifier code, the year, and the
# approval block's box that says it is used and its signer's name.
TITLE_PAGE_POINTS = {"code": (132, 112), "year": (248, 640), "approval used": (456, 140),
                     "approval signer": (370, 196)}

# The title-block window's menu bar (the same in its full and its small form).
TITLE_MENU = {"Файл": (14, 8), "Вид": (48, 8), "Документ": (97, 8), "Настройка": (170, 8), "PDF": (254, 8)}

# The items of the title-block window's menus, from the menu's upper left corner.
TITLE_MENU_ITEMS = {
    "Документ": {"Новая спецификация по варианту Б": (100, 235)},
}

# The spreadsheet window's menu bar and address box.
SHEET_MENU = {"Файл": (25, 8), "Правка": (80, 8), "Окно": (133, 8), "Острим": (187, 8)}
ADDRESS_BOX = (52, 31)

# The items of the spreadsheet window's menus, from the menu's upper left corner.
SHEET_MENU_ITEMS = {
    "Файл": {"Сохранить как...": (60, 53)},
}


def click_field(d, title, name):
    x, y = TITLE_POINTS[name]
    d.click(title, x, y)


def fill_field(d, title, name, text):
    """Types a text into a field of the title-block window and ends it with Enter, which also
    closes the floating list the field opens while typing; returns once the list is gone (open,
    it would take the next click)."""
    click_field(d, title, name)
    d.type(text)
    d.key("Return")
    d.wait_list(gone=True)


def type_rows(d, sheet, first, rows):
    """Types rows into the spreadsheet window from column A of row `first`: Tab between the
    cells, Enter at the end (back to column A of the next row), Alt+Enter inside a name. Each
    cell's text goes in one run of keys."""
    go_to_cell(d, sheet, f"A{first}")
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
                # The cell's text and the key that ends it in one run.
                end = "\n" if i == last and j == len(lines) - 1 else "\t" if j == len(lines) - 1 else ""
                d.type(line + end)


def check_in_picker(d, sheet):
    """The picker's check of the document: F11 in the title-block window opens the picker, F2 in
    it checks, "Закрыть" closes it; returns once the title-block window shown anew is active."""
    title = d.wait_window(desk.TITLE_WINDOW)
    d.activate(title)
    d.key("F11")
    picker = wait_picker(d, "Документация")
    d.wait_no_hourglass(sheet)
    d.activate(picker)
    d.key("F2")
    d.wait_no_hourglass(sheet)
    d.shot()
    d.click(picker, *PICKER_POINTS["Закрыть"])
    d.wait_window("^Документация$", gone=True)
    wait_new_title(d, [title])


def wait_picker(d, section, timeout=60):
    """The database picker, named after the section it shows."""
    return d.wait_window(f"^{section}$", timeout=timeout)


def pick_section(d, picker, section):
    """A click on a section's node of the picker's tree: the picker shows that section."""
    d.click(picker, *PICKER_POINTS[section])
    return wait_picker(d, section)


def open_picker_ticked(d, title, sheet, section="Стандартные изделия", entry=0):
    """F11 in the title-block window, a section of the picker shown and one of its entries (from
    0) ticked; returns the picker."""
    d.activate(title)
    d.key("F11")
    picker = wait_picker(d, "Документация")
    d.wait_no_hourglass(sheet)
    picker = pick_section(d, picker, section)
    d.wait_at_rest()
    d.click(picker, *picker_entry(entry))
    d.wait_at_rest()
    d.shot("ticked")
    return picker


def new_document(d, title, designation, name):
    """Ctrl+N in the title-block window, the designation typed, then the name into its field."""
    d.activate(title)
    d.key("ctrl+n")
    d.type(designation)
    click_field(d, title, "name")
    d.key("ctrl+Home", "ctrl+shift+End")
    d.type(name)


def click_menu(d, title, name):
    x, y = TITLE_MENU[name]
    d.click(title, x, y)


def click_sheet_menu(d, sheet, name):
    x, y = SHEET_MENU[name]
    d.click(sheet, x, y)


def _choose(d, window, menus, items, menu, item):
    """Opens a menu of a window (its bar's points in `menus`) and clicks an item of it."""
    d.click(window, *menus[menu])
    d.wait_list()
    d.shot(f"menu {menu}")
    d.click(d.lists()[-1], *items[menu][item])
    d.wait_list(gone=True)


def choose_menu_item(d, title, menu, item):
    """Opens a menu of the title-block window and clicks an item of it."""
    _choose(d, title, TITLE_MENU, TITLE_MENU_ITEMS, menu, item)


def choose_sheet_menu_item(d, sheet, menu, item):
    """Opens a menu of the spreadsheet window and clicks an item of it."""
    _choose(d, sheet, SHEET_MENU, SHEET_MENU_ITEMS, menu, item)


def save_as(d, sheet, path):
    """Файл > Сохранить как... in the spreadsheet window, the workbook's full path typed into the
    dialog's name box (the name it offers selected) and Enter; returns once the spreadsheet
    window is captioned with the new name."""
    d.activate(sheet)
    choose_sheet_menu_item(d, sheet, "Файл", "Сохранить как...")
    dialog = d.wait_window(r"^Сохранить книгу", timeout=30)
    d.shot("the save dialog")
    d.activate(dialog)
    d.type(path + "\n")
    d.wait_window(rf"^{re.escape(os.path.basename(path))} — Острим$", timeout=60)


def click_list_item(d, n):
    """A click on the n-th row (from 0) of the floating list that stands open; returns once the
    list is gone."""
    d.wait_list()
    floating = d.lists()[-1]
    _, _, width, _ = d.geometry(floating)
    d.click(floating, width // 2, FLOAT_LIST_FIRST + FLOAT_LIST_ROW * n)
    d.wait_list(gone=True)


def go_to_cell(d, sheet, address):
    """Types an address into the address box and goes there, as a user does."""
    d.click(sheet, *ADDRESS_BOX)
    d.key("ctrl+a")
    d.type(address)
    d.key("Return")


# The edge the spreadsheet window draws round its current cell.
CURRENT_CELL_EDGE = (0x21, 0x73, 0x46)


def current_cell(d, sheet):
    """The middle of the spreadsheet window's current cell, as the screen shows it (the window's
    picture, the cell's edge found in it): where a click takes that cell."""
    from PIL import Image
    picture = os.path.join(d.root, "current-cell.png")
    run("import", "-window", sheet, picture)
    image = Image.open(picture).convert("RGB")
    width, height = image.size
    pixels = image.load()
    edge = [(x, y) for y in range(height) for x in range(width) if pixels[x, y] == CURRENT_CELL_EDGE]
    if not edge:
        raise Failure("no current cell on the screen", "its edge drawn")
    xs, ys = [x for x, _ in edge], [y for _, y in edge]
    return (min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2


def wait_new_title(d, before, timeout=60):
    """Waits for the title-block window that replaces those of `before`: the program shows it anew
    for each worksheet activated (and after the picker), and it takes the focus once it has read
    the document. Returns it, placed and active, the document read: the window is active from
    the moment it is shown and takes the focus again when its reading ends, so a window activated
    before then would lose the focus to it."""
    end = time.monotonic() + timeout
    while time.monotonic() < end and d.running():
        new = [w for w in d.windows(desk.TITLE_WINDOW) if w not in before]
        if new and d.active_window() == new[-1]:
            d.wait_at_rest()
            return d.wait_placed(new[-1])
        time.sleep(0.1)
    d.shot("no new title-block window")
    raise Failure(f"no new title-block window active after {timeout} s (the program "
                  f"{'runs' if d.running() else 'ended'})", "the document read anew")


def wait_title_moved(d, place, timeout=120):
    """Waits until the title-block window stands elsewhere than `place` (its geometry): forming
    shows it small, out of the document's way, once the document is formed. Returns it, placed."""
    end = time.monotonic() + timeout
    while time.monotonic() < end and d.running():
        for w in d.windows(desk.TITLE_WINDOW):
            try:
                moved = d.geometry(w) != place
            except Failure:  # gone meanwhile
                continue
            if moved:
                return d.wait_placed(w)
        time.sleep(0.1)
    d.shot("title-block window in place")
    raise Failure(f"the title-block window still at {place} {timeout} s later", "it placed anew")


def go_to_sheet(d, sheet, address):
    """Goes to a cell of another worksheet through the address box ("'name'!A1"); returns the
    title-block window that shows that worksheet's document."""
    before = d.windows(desk.TITLE_WINDOW)
    go_to_cell(d, sheet, address)
    return wait_new_title(d, before)


def close_window(d, wid):
    """Closes a window through the window manager (its Alt+F4), as a user closes it."""
    d.activate(wid)
    d.key("alt+F4")


def ask_to_close(d, sheet):
    """Closes the spreadsheet window and waits for the question it asks ("Острим")."""
    close_window(d, sheet)
    box = d.wait_window(r"^Острим$", timeout=30)
    d.shot("question")
    return box


def press_yes(d, box):
    """The default button of a question ("Да")."""
    d.activate(box)
    d.key("Return")


def press_no(d, box):
    """"Нет", the second button of a Да/Нет/Отмена question."""
    d.activate(box)
    d.key("Tab", "space")


def press_cancel(d, box):
    d.activate(box)
    d.key("Escape")


def answer_if_asked(d, answer, timeout=5, gone_within=120):
    """Answers a question that may come (the window named as the program, "Острим") and waits
    until that box is gone (on a loaded machine it stays on the screen a while after the key):
    until then it still shows and would be taken for the next question. True when one came."""
    end = time.monotonic() + timeout
    while time.monotonic() < end and d.running():
        boxes = d.windows(r"^Острим$")
        if boxes:
            box = d.wait_placed(boxes[-1])
            d.shot("question")
            {"yes": press_yes, "no": press_no, "cancel": press_cancel}[answer](d, box)
            d.wait_gone(box, gone_within)
            return True
        time.sleep(0.1)
    return False


MESSAGE_BOX = r"^Острим [0-9.]+$"  # the program's message box, captioned with its version


def acknowledge(d, timeout=60):
    """Waits for the program's message box, pictures it and answers OK; returns how many boxes
    stood open. (Its words cannot be read from outside: the shots show them, and the program's
    own tests check them letter for letter.)"""
    box = d.wait_window(MESSAGE_BOX, timeout=timeout)
    boxes = len(d.windows(MESSAGE_BOX))
    d.shot("message")
    d.activate(box)
    d.key("Return")
    d.wait_window(MESSAGE_BOX, timeout=30, gone=True)
    return boxes


def enter_quietly(d, title, sheet, book):
    """"Ввод" (Файл > Ввод) that says nothing: waits until the workbook is written and the program
    at rest, pictures it, and fails on a message box."""
    saved = desk.file_state(book)
    d.activate(title)
    d.key("ctrl+i")
    d.wait_written(book, saved)
    d.wait_no_hourglass(sheet)
    d.wait_at_rest()  # a message would be on the screen by now
    d.shot()
    if d.windows(MESSAGE_BOX):
        raise Failure("a message box", "none")


def acknowledge_no_viewer(d, timeout=60):
    """The box that says no viewer opened the written PDF (it names the file), answered OK once
    it is there: keys sent before a box shows go to the window they were aimed at, never to the
    box. It comes where the desk has no program that opens files; where one is, it opened the PDF
    and no box comes. True when it came."""
    if d.opens_files():
        return False
    box = d.wait_window(r"^Острим [0-9.]+$", timeout=timeout)
    d.shot("no viewer")
    d.activate(box)
    d.key("Return")
    d.wait_gone(box)
    return True


def close_program(d, answer="no", timeout=240):
    """Closes the spreadsheet window and answers every question that comes until the program
    ends (a question of a window with pending edits may come first and keep the spreadsheet
    window open; the user then closes it again). Returns the exit code."""
    end = time.monotonic() + timeout
    closes = 0

    def outcome():
        """After a close or an answer (its box gone): another question, or the spreadsheet window
        gone."""
        return not d.running() or d.windows(r"^Острим$") or not d.windows(desk.SHEET_WINDOW)

    while d.running() and time.monotonic() < end:
        if answer_if_asked(d, answer, timeout=1):
            # Saving on Да may take long on a loaded machine.
            wait_for(outcome, 120)
            continue
        sheets = d.windows(desk.SHEET_WINDOW) if d.running() else []
        if not sheets or closes == 3:
            break
        closes += 1
        d.note(f"closing the spreadsheet window ({closes})")
        close_window(d, sheets[-1])
        wait_for(outcome, 30)
    return d.wait_exit(max(1, end - time.monotonic()))


def wait_for(condition, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end and not condition():
        time.sleep(0.1)


def export_pdf(d, title, folder):
    """The title-block window's "PDF" menu item: returns the PDF file it writes into the folder,
    the box that says no viewer opened it answered."""
    d.activate(title)
    since = time.time()
    click_menu(d, title, "PDF")
    pdf = wait_pdf(d, folder, since)
    acknowledge_no_viewer(d)
    return pdf


def wait_pdf(d, folder, since, timeout=120):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = desk.new_files(d.root, ".pdf", since)
        if found:
            return found[-1]
        if not d.running():
            raise Failure(f"the program ended ({d.process.returncode}) before a PDF was written")
        time.sleep(0.2)
    boxes = d.windows(r"^Острим$")
    if boxes:
        d.shot("a message instead of the PDF")
        raise Failure(f"a message box {[d.geometry(b) for b in boxes]} and no PDF file {timeout} s later",
                      "a PDF file")
    raise Failure(f"no PDF file written within {timeout} s", "a PDF")
