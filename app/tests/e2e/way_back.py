"""The title-block window closed, then opened again from the spreadsheet window's menu "Острим"
> "Основная надпись"; the program goes on and ends as usual."""

import desk
from desk import check
import places


def way_back(d):
    d.step("ostrim WORKBOOK")
    book = d.make_sample_project()
    sheet, title = d.open(book)

    d.step("the title-block window closed by its Выход")
    d.activate(title)
    places.click_field(d, title, "Выход")
    d.wait_window(desk.TITLE_WINDOW, timeout=30, gone=True)
    check(d.running() and d.windows(desk.SHEET_WINDOW), "the spreadsheet window gone", "it open")
    d.shot()

    d.step("Острим > Основная надпись")
    d.activate(sheet)
    places.click_sheet_menu(d, sheet, "Острим")
    d.shot("menu")
    d.key("Down", "Return")
    title = d.wait_window(desk.TITLE_WINDOW, timeout=60)
    d.shot()

    d.step("closing")
    code = places.close_program(d)
    check(code == 0, f"exit code {code}", "0")


if __name__ == "__main__":
    desk.main("way_back", way_back)
