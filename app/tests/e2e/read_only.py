"""A workbook the user may not write: root's, read-only, in a folder the user may write, opened in
the window by another user of the computer. The caption marks it read-only; closing without an
edit asks nothing; after a typed cell, closing says that the workbook is read-only and offers
another file, and "Да" leads to choosing that file, never to writing the workbook: it stays byte
for byte, with its owner, its group and its mode."""

import hashlib
import os

import desk
from desk import check
import places

NOBODY = 65534


def state(path):
    st = os.stat(path)
    with open(path, "rb") as f:
        return hashlib.sha1(f.read()).hexdigest(), st.st_uid, st.st_gid, st.st_mode & 0o7777


def box_text(d, box):
    """The text of a message box, as the box copies it (Ctrl+C) to the clipboard."""
    d.activate(box)
    d.key("ctrl+c")
    return desk.run("xclip", "-selection", "clipboard", "-o", ok=False)


def read_only(d):
    d.step("a workbook of root's, read-only, in a folder another user may write")
    d.as_user(NOBODY)
    book = d.make_sample_project()
    folder = os.path.dirname(book)
    path = folder
    while path != d.root:
        os.chmod(path, 0o755)
        path = os.path.dirname(path)
    os.chmod(folder, 0o777)
    os.chmod(book, 0o444)
    before = state(book)
    check(before[1:] == (0, 0, 0o444), before, "root's read-only file")
    name = os.path.basename(book)

    d.step("ostrim WORKBOOK as another user")
    sheet, _ = d.open(book)
    caption = d.window_name(sheet)
    check(caption.startswith(f"{name} [только для чтения] — ") or caption.startswith(f"{name} [только для чтения]* — "),
          caption, f"{name} [только для чтения] — Острим")
    d.shot()

    d.step("closing without an edit")
    places.close_window(d, sheet)
    code = d.wait_exit(60)  # a question would keep it running
    check(code == 0, f"exit code {code}", "0")
    check(state(book) == before, state(book), before)

    d.step("typing in the spreadsheet window")
    sheet, _ = d.open(book)
    d.activate(sheet)
    places.go_to_cell(d, sheet, "E90")
    d.keys_of("Проба\n")
    d.shot()

    d.step("closing: the read-only question")
    box = places.ask_to_close(d, sheet)
    text = box_text(d, box)
    check("только для чтения" in text and "Сохранить их в другом файле?" in text, text,
          "the question saying the workbook is read-only")

    d.step("Да: another file is asked for; cancelled, nothing is written")
    places.press_yes(d, box)
    dialog = d.wait_window(r"^Сохранить книгу", timeout=30)
    d.shot()
    d.activate(dialog)
    d.key("Escape")
    code = d.wait_exit(60)
    check(code == 0, f"exit code {code}", "0")
    check(state(book) == before, state(book), before)
    leftovers = sorted(f for f in os.listdir(folder) if f != name)
    check(not leftovers, leftovers, "nothing beside the workbook")


if __name__ == "__main__":
    desk.main("read_only", read_only)
