#!/usr/bin/python3
"""Workbooks with tables (list objects) as Excel users make them, and what other programs read
of them, for the tests of the real program (app/tests). Run with /usr/bin/python3 (Debian's
python3-openpyxl; LibreOffice's soffice for `recalc`).

    excel_tables.py add-tables IN OUT SHEET
        IN with a table "Детали" beside the data of its worksheet SHEET (columns BA:BD, rows 3 to
        6: a header, three rows), a table "Массы" below its data (B20:C22), a table "Цены" on a new
        sheet "Расчёт", and formulas naming them on either sheet, in the forms Excel writes; each formula stands right of a label cell
        ("ф1", ...) or in a row of a table (right of the row's name). Saved as OUT without cached
        values.
    excel_tables.py read FILE
        JSON: every formula of the workbook by "sheet|label" (the nearest text to its left in its
        row) with its formula text and the value cached in the file; and every table with its
        sheet, range and columns.
    excel_tables.py recalc FILE WORK
        FILE recalculated by LibreOffice (every formula computed on loading, its profile in WORK)
        and saved as an .xlsx in WORK; then `read` of that file.
"""

import json
import os
import subprocess
import sys

import openpyxl
from openpyxl.worksheet.table import Table, TableColumn, TableStyleInfo

RECALC_PROFILE = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
"""


def add_tables(source, target, sheet):
    wb = openpyxl.load_workbook(source)
    ws = wb[sheet]
    rows = [["Деталь", "Кол", "Цена", "Сумма"], ["болт", 2, 10, None], ["гайка", 3, 5, None], ["шайба", 4, 1, None]]
    for r, row in enumerate(rows, start=3):
        for c, v in enumerate(row, start=53):  # BA
            if v is not None:
                ws.cell(row=r, column=c, value=v)
    for r in range(4, 7):
        ws.cell(row=r, column=56, value="=Детали[[#This Row],[Кол]]*Детали[[#This Row],[Цена]]")
    details = Table(displayName="Детали", ref="BA3:BD6")
    details.tableStyleInfo = TableStyleInfo(name="TableStyleMedium2", showRowStripes=True)
    ws.add_table(details)
    # Below the data, in the document's own columns: forming lays its sheets over it.
    for r, row in enumerate([["Позиция", "Масса"], ["корпус", 1.5], ["крышка", 0.5]], start=20):
        for c, v in enumerate(row, start=2):
            ws.cell(row=r, column=c, value=v)
    ws.add_table(Table(displayName="Массы", ref="B20:C22"))
    labelled = [("ф1", "=SUM(Детали[Кол])"), ("ф2", "=SUM(Детали[Сумма])+SUM(Цены[Цена])"),
                ("ф3", "=COUNTA(Детали[#All])")]
    for r, (label, formula) in enumerate(labelled, start=3):
        ws.cell(row=r, column=59, value=label)  # BG
        ws.cell(row=r, column=60, value=formula)

    calc = wb.create_sheet("Расчёт")
    for r, row in enumerate([["Материал", "Цена"], ["сталь", 120], ["латунь", 480]], start=2):
        for c, v in enumerate(row, start=1):
            calc.cell(row=r, column=c, value=v)
    prices = Table(displayName="Цены", ref="A2:B4")
    prices.tableStyleInfo = TableStyleInfo(name="TableStyleLight9")
    calc.add_table(prices)
    labelled = [("ф4", "=SUM(Цены[Цена])"), ("ф5", "=SUM(Детали[[Кол]:[Цена]])*2"),
                ("ф6", "=Детали[[#Headers],[Сумма]]&\" \"&SUM(Цены[Цена],Детали[Сумма])"), ("ф7", "=COUNTA(Детали)"),
                ("ф8", "=SUM(Массы[Масса])"), ("ф9", "=Массы[[#Headers],[Позиция]]")]
    for r, (label, formula) in enumerate(labelled, start=2):
        calc.cell(row=r, column=4, value=label)
        calc.cell(row=r, column=5, value=formula)
    wb.save(target)


def label_of(ws, cell):
    for c in range(cell.column - 1, 0, -1):
        v = ws.cell(row=cell.row, column=c).value
        if isinstance(v, str) and not v.startswith("="):
            return v
    return "R%d" % cell.row


def read(path):
    formulas = openpyxl.load_workbook(path)
    cached = openpyxl.load_workbook(path, data_only=True)
    out = {"formulas": {}, "tables": {}}
    for ws in formulas.worksheets:
        values = cached[ws.title]
        for row in ws.iter_rows():
            for cell in row:
                if cell.data_type != "f":
                    continue
                key = "%s|%s" % (ws.title, label_of(ws, cell))
                value = values[cell.coordinate].value
                out["formulas"][key] = {"formula": cell.value, "value": value}
        for t in ws.tables.values():
            out["tables"][t.displayName] = {"sheet": ws.title, "ref": t.ref,
                                            "columns": [c.name for c in t.tableColumns]}
    return out


def recalc(path, work):
    profile = os.path.join(work, "profile")
    os.makedirs(os.path.join(profile, "user"), exist_ok=True)
    with open(os.path.join(profile, "user", "registrymodifications.xcu"), "w", encoding="utf-8") as f:
        f.write(RECALC_PROFILE)
    out = os.path.join(work, "recalculated")
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to", "xlsx",
                    "--outdir", out, path], check=True, env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=240)
    return read(os.path.join(out, os.path.basename(path)))


def main(argv):
    if len(argv) >= 5 and argv[1] == "add-tables":
        add_tables(argv[2], argv[3], argv[4])
        return 0
    if len(argv) == 3 and argv[1] == "read":
        print(json.dumps(read(argv[2]), ensure_ascii=False, sort_keys=True, default=str))
        return 0
    if len(argv) == 4 and argv[1] == "recalc":
        print(json.dumps(recalc(argv[2], argv[3]), ensure_ascii=False, sort_keys=True, default=str))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
