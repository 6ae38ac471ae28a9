#!/usr/bin/python3
"""What an independent reader (Debian's python3-openpyxl) finds in a workbook file, as plain
data: sheets in tab order with their kind and state, cells (value, formula, cached value,
number format, font, fill, borders, alignment, protection), merges, column widths, row
heights, hidden rows and columns, view, page setup, print area and titles, breaks, links,
pictures, tables, defined names and the active sheet.

Colours are normalised ("auto" for absent, automatic or system colours; "rgb:RRGGBB" without
alpha; "theme:N:tint"; "indexed:N" with 0..7 counted as their palette twins 8..15), so two
files that show the same read the same.

    workbook_summary.py FILE     prints the summary as JSON
"""

import datetime
import json
import sys

import openpyxl
from openpyxl.utils import get_column_letter

# The engine reads the built-in short date (id 14) as the Russian "DD.MM.YYYY" and writes it
# so; openpyxl names it "mm-dd-yy".
EQUIVALENT_FORMATS = {"mm-dd-yy": "DD.MM.YYYY", "m/d/yy h:mm": "DD.MM.YYYY h:mm"}


def color(c):
    if c is None:
        return "auto"
    if c.type == "rgb":
        value = c.rgb if isinstance(c.rgb, str) else "00000000"
        return "rgb:" + value[-6:].upper()
    if c.type == "theme":
        return "theme:%d:%s" % (c.theme, round(c.tint or 0, 6))
    if c.type == "indexed":
        if c.indexed in (64, 65) or c.indexed is None:
            return "auto"
        index = c.indexed + 8 if c.indexed < 8 else c.indexed
        return "indexed:%d" % index
    return "auto"


def plain(value):
    if isinstance(value, (datetime.datetime, datetime.date, datetime.time)):
        return {"date": value.isoformat()}
    return value


def font(f):
    return {
        "name": f.name,
        "size": float(f.sz) if f.sz is not None else None,
        "bold": bool(f.b),
        "italic": bool(f.i),
        "underline": f.u or "none",
        "strike": bool(f.strike),
        "vertAlign": f.vertAlign or "baseline",
        "color": color(f.color),
    }


def fill(f):
    pattern = getattr(f, "patternType", None) or "none"
    if pattern == "none":
        return {"pattern": "none"}
    return {"pattern": pattern, "fg": color(f.fgColor), "bg": color(f.bgColor)}


def side(s):
    if s is None or s.style is None:
        return "none"
    return "%s/%s" % (s.style, color(s.color))


def border(b):
    out = {name: side(getattr(b, name)) for name in ("left", "right", "top", "bottom")}
    out["diagonal"] = side(b.diagonal) if (b.diagonalUp or b.diagonalDown) else "none"
    out["diagonalUp"] = bool(b.diagonalUp)
    out["diagonalDown"] = bool(b.diagonalDown)
    return out


def alignment(a):
    return {
        "horizontal": a.horizontal or "general",
        "vertical": a.vertical or "bottom",
        "wrap": bool(a.wrap_text),
        "shrink": bool(a.shrink_to_fit),
        "rotation": int(a.text_rotation or 0),
        "indent": int(a.indent or 0),
    }


def number_format(code):
    return EQUIVALENT_FORMATS.get(code, code)


def cell_summary(cell, cached):
    out = {
        "value": plain(cell.value),
        "type": cell.data_type,
        "format": number_format(cell.number_format),
        "font": font(cell.font),
        "fill": fill(cell.fill),
        "border": border(cell.border),
        "alignment": alignment(cell.alignment),
        "locked": bool(cell.protection.locked),
        "formulaHidden": bool(cell.protection.hidden),
    }
    if cell.data_type == "f":
        out["cached"] = plain(cached)
    if cell.hyperlink is not None:
        h = cell.hyperlink
        out["link"] = {"target": h.target or "", "location": h.location or "", "display": h.display or "",
                       "tooltip": h.tooltip or ""}
    return out


def columns(ws):
    """Columns with a width of their own or hidden, each column on its own."""
    out = {}
    for dim in ws.column_dimensions.values():
        if not dim.customWidth and not dim.hidden:
            continue
        lo, hi = dim.min or 0, dim.max or 0
        if lo == 0:
            continue
        for c in range(lo, min(hi, 16384) + 1):
            out[get_column_letter(c)] = {"width": round(float(dim.width or 0), 6), "hidden": bool(dim.hidden)}
    return out


def rows(ws):
    out = {}
    for r, dim in ws.row_dimensions.items():
        if dim.ht is None and not dim.hidden:
            continue
        out[str(r)] = {"height": float(dim.ht) if dim.ht is not None else None, "hidden": bool(dim.hidden)}
    return out


def worksheet(ws, cached_ws):
    cells = {}
    for row in ws.iter_rows():
        for cell in row:
            if cell.value is None and not cell.has_style and cell.hyperlink is None:
                continue
            cells[cell.coordinate] = cell_summary(cell, cached_ws[cell.coordinate].value)
    view = ws.sheet_view
    selection = view.selection[0] if view.selection else None
    setup = ws.page_setup
    margins = ws.page_margins
    pictures = []
    for image in getattr(ws, "_images", []):
        anchor = image.anchor
        start = getattr(anchor, "_from", None)
        pictures.append({
            "from": [start.col, start.row, start.colOff, start.rowOff] if start is not None else None,
            "size": [image.width, image.height],
        })
    return {
        "kind": "worksheet",
        "state": ws.sheet_state,
        "cells": cells,
        "merges": sorted(str(r) for r in ws.merged_cells.ranges),
        "columns": columns(ws),
        "rows": rows(ws),
        "defaultRowHeight": float(ws.sheet_format.defaultRowHeight),
        "view": {
            "gridlines": view.showGridLines is not False,
            "zeros": view.showZeros is not False,
            "zoom": int(view.zoomScale or 100),
            "mode": view.view or "normal",
            "freeze": ws.freeze_panes,
            "activeCell": selection.activeCell if selection is not None else None,
            "selection": selection.sqref if selection is not None else None,
        },
        "page": {
            "orientation": setup.orientation or "portrait",
            "paperSize": int(setup.paperSize) if setup.paperSize is not None else None,
            "scale": int(setup.scale) if setup.scale is not None else None,
            "fitToPage": bool(ws.sheet_properties.pageSetUpPr is not None and ws.sheet_properties.pageSetUpPr.fitToPage),
            "fitToWidth": int(setup.fitToWidth) if setup.fitToWidth is not None else 1,
            "fitToHeight": int(setup.fitToHeight) if setup.fitToHeight is not None else 1,
            "margins": [round(float(v), 6) for v in (margins.left, margins.right, margins.top, margins.bottom,
                                                      margins.header, margins.footer)],
            "centerHorizontally": bool(ws.print_options.horizontalCentered),
            "centerVertically": bool(ws.print_options.verticalCentered),
            "printArea": ws.print_area,
            "titleRows": ws.print_title_rows,
            "titleColumns": ws.print_title_cols,
        },
        "rowBreaks": sorted(b.id for b in ws.row_breaks.brk),
        "columnBreaks": sorted(b.id for b in ws.col_breaks.brk),
        "pictures": pictures,
        "tables": tables(ws),
    }


def tables(ws):
    out = {}
    for t in ws.tables.values():
        style = t.tableStyleInfo
        out[t.displayName] = {
            "ref": t.ref,
            "headerRows": 1 if t.headerRowCount is None else int(t.headerRowCount),
            "totalsRows": int(t.totalsRowCount or 0),
            "columns": [[c.name, c.totalsRowFunction or "", c.totalsRowLabel or ""] for c in t.tableColumns],
            "filter": t.autoFilter is not None,
            "style": style.name if style is not None else None,
        }
    return out


def destinations(dn):
    """The sheets and cells a defined name refers to, as openpyxl parses them; None for a
    constant or a formula that is no reference."""
    try:
        return [[sheet.replace("''", "'"), cells] for sheet, cells in dn.destinations]
    except Exception:  # openpyxl cannot tell what the name refers to
        return None


def summary(path):
    wb = openpyxl.load_workbook(path)
    cached = openpyxl.load_workbook(path, data_only=True)
    sheets = {}
    order = []
    for ws in wb.worksheets + wb.chartsheets:
        order.append(ws.title)
    order = [name for name in wb.sheetnames]
    for name in order:
        ws = wb[name]
        if ws in wb.chartsheets:
            sheets[name] = {"kind": "chartsheet", "state": ws.sheet_state, "charts": len(ws._charts)}
        else:
            sheets[name] = worksheet(ws, cached[name])
    names = {}
    for dn in wb.defined_names.definedName:
        names[dn.name + ("@%d" % dn.localSheetId if dn.localSheetId is not None else "")] = {
            "value": dn.attr_text,
            "hidden": bool(dn.hidden),
            "destinations": destinations(dn),
        }
    return {
        "order": order,
        "active": wb.sheetnames[wb.index(wb.active)] if wb.active is not None else None,
        "sheets": sheets,
        "names": names,
        "vba": wb.vba_archive is not None,
    }


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    print(json.dumps(summary(argv[1]), ensure_ascii=False, indent=1, sort_keys=True))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
