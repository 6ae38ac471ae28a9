"""The title-page dialog left open for 12 seconds (longer than the program's watch over its
windows ticks), then OK: the program lives on with its title-block window, and ends as usual."""

import time

import desk
from desk import check
import places


def title_page(d):
    d.step("ostrim WORKBOOK")
    book = d.make_sample_project()
    sheet, title = d.open(book)

    d.step("Титульный лист ticked and its button pressed")
    d.activate(title)
    places.click_field(d, title, "Титульный лист")
    d.shot("ticked")
    places.click_field(d, title, "Титульный лист button")
    dialog = d.wait_window(r"Титульный лист", timeout=30)
    d.shot()

    d.step("the dialog open for 12 s")
    end = time.monotonic() + 12
    while time.monotonic() < end:
        check(d.running(), f"the program ended ({d.process.returncode}) under the dialog", "it running")
        time.sleep(0.5)
    check(d.windows(r"Титульный лист"), "the dialog gone", "it open")
    d.shot()

    d.step("OK")
    d.activate(dialog)
    _, _, width, height = d.geometry(dialog)
    # The dialog's OK button, in its lower right corner.
    d.click(dialog, width + places.TITLE_PAGE_OK[0], height + places.TITLE_PAGE_OK[1])
    d.wait_window(r"Титульный лист", timeout=30, gone=True)
    title = d.wait_window(desk.TITLE_WINDOW, timeout=30)
    check(d.running(), "the program ended", "it running")
    d.shot()

    d.step("closing")
    code = places.close_program(d, sheet)
    check(code == 0, f"exit code {code}", "0")


if __name__ == "__main__":
    desk.main("title_page", title_page)
