"""Looking is no change: the sample opened, the next worksheet's tab and back (the page marks taken
off one document and drawn on the other, then the other way round), the spreadsheet window closed
with Alt+F4. Its caption never shows "*", no question comes, the program ends and the workbook
file stays byte for byte as it was."""


import desk
from desk import check
import places


def look_only(d):
    d.step("ostrim WORKBOOK")
    book = d.make_sample_project()
    before = places.digest(book)
    sheet, _ = d.open(book)
    caption = d.window_name(sheet)
    check("*" not in caption, f"caption {caption!r}", "no change mark after the opening")
    d.shot()

    for key, where in (("ctrl+Page_Down", "the list of elements"), ("ctrl+Page_Up", "the specification")):
        d.step(f"to {where}'s tab")
        titles = d.windows(desk.TITLE_WINDOW)
        d.activate(sheet)
        d.key(key)
        places.wait_new_title(d, titles)
        d.wait_no_hourglass(sheet)
        caption = d.window_name(sheet)
        check("*" not in caption, f"caption {caption!r}", "no change mark")
        d.shot()

    d.step("closing the spreadsheet window with Alt+F4")
    places.close_window(d, sheet)
    asked = places.answer_if_asked(d, "cancel", timeout=10)
    check(not asked, "a question about saving", "none")
    code = d.wait_exit(60)
    check(code == 0, f"exit code {code}", "0")
    check(places.digest(book) == before, "the workbook file changed", "it untouched")


if __name__ == "__main__":
    desk.main("look_only", look_only)
