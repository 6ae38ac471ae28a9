#!/usr/bin/python3
"""Workbook files written by other programs, made at test time (none is checked in).

    make_fixtures.py OUTDIR

writes into OUTDIR:
  values.xlsx      openpyxl: numbers, texts, booleans, errors, dates, formulas (incl. one the
                   engine does not know and a cross-sheet one), several sheets
  formats.xlsx     openpyxl: fonts, fills, borders, alignment, number formats, protection,
                   row and column formats
  layout.xlsx      openpyxl: merges, sizes, hidden rows and columns, view, frozen panes, page
                   setup, print area and titles, breaks, names, links, a picture, tab order
  chartsheet.xlsx  openpyxl: a worksheet and a chart sheet between worksheets
  tables.xlsx      openpyxl: tables on two sheets (header, totals row, style, a column name with
                   signs), formulas naming them in every form files keep, one the engine does
                   not evaluate
  handmade.xlsx    written part by part as Excel writes them: shared formulas, inline
                   strings, rich text, 1904 dates, a theme, no document properties
  macros.xlsm      handmade: a macro project the engine must keep byte for byte
  strict.xlsx      handmade: the strict namespaces, no styles part, no shared strings
Run it with /usr/bin/python3 (Debian's python3-openpyxl).
"""

import datetime
import os
import sys
import zipfile

import openpyxl
from openpyxl.chart import BarChart, Reference
from openpyxl.styles import Alignment, Border, Font, PatternFill, Protection, Side
from openpyxl.workbook.defined_name import DefinedName
from openpyxl.worksheet.pagebreak import Break
from openpyxl.worksheet.table import Table, TableColumn, TableStyleInfo

VBA_BYTES = bytes(range(256)) * 4 + b"macro project stand-in"


def values(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Данные"
    rows = [
        [1, 2.5, -3, 1e20, 0.1],
        ["текст", "  пробелы  ", "строка\nперенос", "=не формула", "под_черк"],
        [True, False, None, "", "Ёж"],
    ]
    for r, row in enumerate(rows, start=1):
        for c, v in enumerate(row, start=1):
            if v is not None and v != "":
                ws.cell(row=r, column=c, value=v)
    ws["D2"].data_type = "s"  # a text that looks like a formula stays text
    ws["A5"] = "=A1*2"
    ws["B5"] = "=SUM(A1:C1)"
    ws["C5"] = '=CONCATENATE(A2,"-",E3)'
    ws["D5"] = "=FOOBAR(1,2)"
    ws["E5"] = "='Второй лист'!B2+1"
    ws["A6"] = datetime.datetime(2024, 1, 31)
    ws["A6"].number_format = "DD.MM.YYYY"
    ws["B6"] = datetime.date(2023, 12, 25)  # the built-in short date
    ws["A7"] = "#N/A"
    ws["A7"].data_type = "e"
    ws["B7"] = "#DIV/0!"
    ws["B7"].data_type = "e"
    second = wb.create_sheet("Второй лист")
    second["B2"] = 41
    second["A1"] = "=Данные!A1"
    third = wb.create_sheet("3 лист")
    third["C3"] = "последний"
    wb.active = 1
    wb.save(path)


def formats(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Форматы"
    thin = Side(style="thin")
    cases = [
        ("A1", dict(font=Font(name="Arial", size=10, bold=True))),
        ("A2", dict(font=Font(name="Times New Roman", size=10.5, italic=True, underline="double"))),
        ("A3", dict(font=Font(strike=True, color="FFFF0000", vertAlign="superscript"))),
        ("A4", dict(font=Font(color="FF0070C0", underline="single", vertAlign="subscript"))),
        ("B1", dict(fill=PatternFill("solid", fgColor="FFFFFF99"))),
        ("B2", dict(fill=PatternFill("darkGray", fgColor="FF000080", bgColor="FFFFFFFF"))),
        ("B3", dict(fill=PatternFill("lightGrid", fgColor="FFFF0000", bgColor="FF00FF00"))),
        ("C1", dict(border=Border(left=thin, right=thin, top=thin, bottom=thin))),
        ("C2", dict(border=Border(top=Side(style="medium"), bottom=Side(style="double"),
                                  left=Side(style="dashed", color="FF00B050"), right=Side(style="hair")))),
        ("C3", dict(border=Border(diagonal=Side(style="thin"), diagonalUp=True, diagonalDown=True))),
        ("C4", dict(border=Border(bottom=Side(style="mediumDashDot"), top=Side(style="slantDashDot")))),
        ("D1", dict(alignment=Alignment(horizontal="center", vertical="center", wrap_text=True))),
        ("D2", dict(alignment=Alignment(text_rotation=90, shrink_to_fit=True))),
        ("D3", dict(alignment=Alignment(text_rotation=135, horizontal="right", indent=2))),
        ("D4", dict(alignment=Alignment(text_rotation=255, vertical="top", horizontal="centerContinuous"))),
        ("E1", dict(number_format="0.00")),
        ("E2", dict(number_format="DD.MM.YY")),
        ("E3", dict(number_format="@")),
        ("E4", dict(number_format='#,##0.00" р."')),
        ("F1", dict(protection=Protection(locked=False, hidden=True))),
    ]
    for ref, style in cases:
        cell = ws[ref]
        cell.value = ref if "number_format" not in style else 1234.5678
        for key, value in style.items():
            setattr(cell, key, value)
    ws["E3"].value = "00123"
    ws["F2"].value = "тема"
    ws["F2"].font = Font(color=openpyxl.styles.colors.Color(theme=4, tint=-0.25))
    ws["F3"].value = "индекс"
    ws["F3"].font = Font(color=openpyxl.styles.colors.Color(indexed=10))
    ws.column_dimensions["H"].font = Font(bold=True)
    ws.row_dimensions[8].font = Font(italic=True)
    ws.row_dimensions[8].fill = PatternFill("solid", fgColor="FFDDEBF7")
    ws["H8"] = "пересечение"
    wb.save(path)


def layout(path):
    wb = openpyxl.Workbook()
    first = wb.active
    first.title = "список"
    first["A1"] = "список"
    doc = wb.create_sheet("АБВГ.123456.001")
    hidden = wb.create_sheet("скрытый")
    hidden.sheet_state = "hidden"
    hidden["A1"] = 1
    for r in range(1, 41):
        doc.cell(row=r, column=1, value=r)
        doc.cell(row=r, column=3, value=f"строка {r}")
    doc.merge_cells("C1:F2")
    doc.merge_cells("M28:Y30")
    doc.column_dimensions["A"].width = 2.85
    doc.column_dimensions["B"].width = 20
    doc.column_dimensions["D"].hidden = True
    doc.row_dimensions[1].height = 40
    doc.row_dimensions[5].height = 26.25
    doc.row_dimensions[6].hidden = True
    doc.sheet_format.defaultRowHeight = 15
    doc.sheet_view.showGridLines = False
    doc.sheet_view.showZeros = False
    doc.sheet_view.zoomScale = 85
    doc.sheet_view.view = "pageBreakPreview"
    doc.freeze_panes = "B3"
    doc.page_setup.orientation = "landscape"
    doc.page_setup.paperSize = doc.PAPERSIZE_A3
    doc.page_setup.fitToWidth = 1
    doc.page_setup.fitToHeight = 0
    doc.sheet_properties.pageSetUpPr.fitToPage = True
    doc.page_margins.left = 0.2
    doc.page_margins.right = 0.3
    doc.page_margins.top = 0.4
    doc.page_margins.bottom = 0.5
    doc.page_margins.header = 0.1
    doc.page_margins.footer = 0.15
    doc.print_options.horizontalCentered = True
    doc.print_area = "A1:Z40"
    doc.print_title_rows = "1:2"
    doc.print_title_cols = "A:B"
    doc.row_breaks.append(Break(id=20))
    doc.row_breaks.append(Break(id=36))
    doc.col_breaks.append(Break(id=10))
    doc["H1"].hyperlink = "https://example.org/путь?x=1"
    doc["H2"].value = "ссылка"
    doc["H2"].hyperlink = "#'список'!A1"
    wb.defined_names.append(DefinedName("DocName", attr_text="'АБВГ.123456.001'!$M$28:$Y$30"))
    wb.defined_names.append(DefinedName("Скрытое", attr_text="список!$A$1", hidden=True))
    wb.defined_names.append(DefinedName("Константа", attr_text='"текст ""в кавычках"""'))
    wb.defined_names.append(DefinedName("Местное", attr_text="'АБВГ.123456.001'!$A$1", localSheetId=1))
    try:
        from openpyxl.drawing.image import Image
        from PIL import Image as PILImage

        picture_path = os.path.join(os.path.dirname(path), "logo.png")
        PILImage.new("RGB", (40, 20), (0, 0, 128)).save(picture_path)
        image = Image(picture_path)
        image.anchor = "S28"
        doc.add_image(image)
    except ImportError:
        pass
    wb.active = 1
    wb.save(path)


def chartsheet(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Данные"
    for r in range(1, 6):
        ws.cell(row=r, column=1, value=r * 10)
    chart = BarChart()
    chart.add_data(Reference(ws, min_col=1, min_row=1, max_row=5))
    cs = wb.create_chartsheet("Диаграмма")
    cs.add_chart(chart)
    last = wb.create_sheet("Итог")
    last["A1"] = "=SUM(Данные!A1:A5)"
    wb.save(path)


def tables(path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Состав"
    rows = [["Имя", "Кол", "Цена", "Сумма, руб."],
            ["болт", 2, 10, None], ["гайка", 3, 5, None], ["шайба", 4, 1, None],
            ["Итого", "=SUBTOTAL(109,Детали[Кол])", None, "=SUM(Детали[[#Totals],[Кол]],1)"]]
    for r, row in enumerate(rows, start=2):
        for c, v in enumerate(row, start=2):
            if v is not None:
                ws.cell(row=r, column=c, value=v)
    for r in range(3, 6):
        ws.cell(row=r, column=5, value="=Детали[[#This Row],[Кол]]*Детали[[#This Row],[Цена]]")
    parts = Table(displayName="Детали", ref="B2:E6", totalsRowCount=1)
    parts.tableColumns = [TableColumn(id=1, name="Имя", totalsRowLabel="Итого"),
                          TableColumn(id=2, name="Кол", totalsRowFunction="sum"),
                          TableColumn(id=3, name="Цена"), TableColumn(id=4, name="Сумма, руб.")]
    parts.tableStyleInfo = TableStyleInfo(name="TableStyleMedium2", showRowStripes=True)
    ws.add_table(parts)
    ws["G2"] = "=SUM(Детали[Кол])"
    ws["G3"] = "=SUM(Детали[[Сумма, руб.]])"
    ws["G4"] = "=COUNTA(Детали[#All])"
    ws["G5"] = "=SUM(Цены[Цена])"
    other = wb.create_sheet("Цены")
    for r, row in enumerate([["Материал", "Цена"], ["сталь", 120], ["латунь", 480]], start=1):
        for c, v in enumerate(row, start=1):
            other.cell(row=r, column=c, value=v)
    prices = Table(displayName="Цены", ref="A1:B3")
    prices.tableStyleInfo = TableStyleInfo(name="TableStyleLight9")
    other.add_table(prices)
    other["D1"] = "=Детали[[#Totals],[Кол]]+COUNTA(Цены[#Headers])"
    wb.save(path)


MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def write_zip(path, parts):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in parts:
            z.writestr(name, data)


def handmade(path):
    content_types = f"""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>
<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>
<Override PartName="/xl/theme/theme1.xml" ContentType="application/vnd.openxmlformats-officedocument.theme+xml"/>
</Types>"""
    root_rels = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>"""
    workbook = f"""<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="{MAIN}" xmlns:r="{REL}"><workbookPr date1904="1"/>
<bookViews><workbookView activeTab="0"/></bookViews>
<sheets><sheet name="Лист1" sheetId="1" r:id="rId1"/></sheets>
<calcPr calcId="191029"/></workbook>"""
    workbook_rels = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG}">
<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId2" Type="{REL}/styles" Target="styles.xml"/>
<Relationship Id="rId3" Type="{REL}/sharedStrings" Target="/xl/sharedStrings.xml"/>
<Relationship Id="rId4" Type="{REL}/theme" Target="theme/theme1.xml"/>
</Relationships>"""
    styles = f"""<?xml version="1.0" encoding="UTF-8"?>
<styleSheet xmlns="{MAIN}">
<numFmts count="1"><numFmt numFmtId="164" formatCode="DD.MM.YYYY"/></numFmts>
<fonts count="2"><font><sz val="11"/><color theme="1"/><name val="Calibri"/><family val="2"/><scheme val="minor"/></font>
<font><b/><sz val="11"/><color rgb="FFFF0000"/><name val="Calibri"/></font></fonts>
<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>
<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="3"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>
<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/></cellXfs>
<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>
<dxfs count="0"/><tableStyles count="0" defaultTableStyle="TableStyleMedium2"/>
</styleSheet>"""
    strings = f"""<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="{MAIN}" count="3" uniqueCount="3">
<si><t>обычный</t></si>
<si><r><t xml:space="preserve">Площадь 10 мм</t></r><r><rPr><vertAlign val="superscript"/><sz val="11"/><color theme="1"/><rFont val="Calibri"/></rPr><t>2</t></r></si>
<si><t>перевод_x000D_каретки</t><phoneticPr fontId="0"/></si>
</sst>"""
    sheet = f"""<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="{MAIN}" xmlns:r="{REL}" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006">
<dimension ref="A1:C12"/>
<sheetViews><sheetView tabSelected="1" workbookViewId="0"><selection activeCell="B3" sqref="B3 D4:E5"/></sheetView></sheetViews>
<sheetFormatPr defaultRowHeight="15" x14ac:dyDescent="0.25" xmlns:x14ac="http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac"/>
<sheetData>
<row r="1" spans="1:3"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c></row>
<row r="2"><c r="A2"><v>1</v></c><c r="B2"><f t="shared" ref="B2:B5" si="0">A2*10</f><v>10</v></c><c r="C2" t="inlineStr"><is><t>встроенная</t></is></c></row>
<row r="3"><c r="A3"><v>2</v></c><c r="B3"><f t="shared" si="0"/><v>20</v></c><c r="C3" t="inlineStr"><is><r><rPr><b/></rPr><t>жирно</t></r><r><t xml:space="preserve"> и нет</t></r></is></c></row>
<row r="4"><c r="A4"><v>3</v></c><c r="B4"><f t="shared" si="0"/><v>30</v></c><c r="C4" s="2" t="b"><v>1</v></c></row>
<row r="5"><c r="A5"><v>4</v></c><c r="B5"><f t="shared" si="0"/><v>40</v></c><c r="C5" t="e"><v>#REF!</v></c></row>
<row r="6"><c r="A6" s="1"><v>43000</v></c><c r="B6"><f>SUM(B2:B5)</f><v>100</v></c><c r="C6" t="str"><f>A2&amp;"x"</f><v>1x</v></c></row>
<row r="8"><c r="A8"><f>_xlfn.CONCAT("a","b")</f><v>0</v></c><c r="B8" t="str"><f>_xlfn.CONCAT("a","b")</f><v>ab</v></c></row>
<row r="9"><c r="A9"><f t="array" ref="A9">SUM(A2:A5*A2:A5)</f><v>30</v></c></row>
<row r="12"><c r="A12"/><c r="B12" s="2"/></row>
</sheetData>
<pageMargins left="0.7" right="0.7" top="0.75" bottom="0.75" header="0.3" footer="0.3"/>
</worksheet>"""
    theme = """<?xml version="1.0" encoding="UTF-8"?>
<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Handmade"><a:themeElements>
<a:clrScheme name="H"><a:dk1><a:sysClr val="windowText" lastClr="000000"/></a:dk1><a:lt1><a:sysClr val="window" lastClr="FFFFFF"/></a:lt1>
<a:dk2><a:srgbClr val="1F497D"/></a:dk2><a:lt2><a:srgbClr val="EEECE1"/></a:lt2><a:accent1><a:srgbClr val="4F81BD"/></a:accent1>
<a:accent2><a:srgbClr val="C0504D"/></a:accent2><a:accent3><a:srgbClr val="9BBB59"/></a:accent3><a:accent4><a:srgbClr val="8064A2"/></a:accent4>
<a:accent5><a:srgbClr val="4BACC6"/></a:accent5><a:accent6><a:srgbClr val="F79646"/></a:accent6><a:hlink><a:srgbClr val="0000FF"/></a:hlink>
<a:folHlink><a:srgbClr val="800080"/></a:folHlink></a:clrScheme>
<a:fontScheme name="H"><a:majorFont><a:latin typeface="Cambria"/><a:ea typeface=""/><a:cs typeface=""/></a:majorFont>
<a:minorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/></a:minorFont></a:fontScheme>
<a:fmtScheme name="H"><a:fillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:fillStyleLst>
<a:lnStyleLst><a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln><a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln><a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln></a:lnStyleLst>
<a:effectStyleLst><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle><a:effectStyle><a:effectLst/></a:effectStyle></a:effectStyleLst>
<a:bgFillStyleLst><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:bgFillStyleLst>
</a:fmtScheme></a:themeElements></a:theme>"""
    write_zip(path, [
        ("[Content_Types].xml", content_types),
        ("_rels/.rels", root_rels),
        ("xl/workbook.xml", workbook),
        ("xl/_rels/workbook.xml.rels", workbook_rels),
        ("xl/styles.xml", styles),
        ("xl/sharedStrings.xml", strings),
        ("xl/theme/theme1.xml", theme),
        ("xl/worksheets/sheet1.xml", sheet),
    ])


def macros(path):
    content_types = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.ms-excel.sheet.macroEnabled.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
</Types>"""
    root_rels = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/></Relationships>"""
    workbook = f"""<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets><sheet name="Макросы" sheetId="1" r:id="rId1"/></sheets></workbook>"""
    workbook_rels = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG}">
<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>
<Relationship Id="rId9" Type="http://schemas.microsoft.com/office/2006/relationships/vbaProject" Target="vbaProject.bin"/>
</Relationships>"""
    sheet = f"""<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="{MAIN}"><sheetData><row r="1"><c r="A1"><v>42</v></c></row></sheetData></worksheet>"""
    write_zip(path, [
        ("[Content_Types].xml", content_types),
        ("_rels/.rels", root_rels),
        ("xl/workbook.xml", workbook),
        ("xl/_rels/workbook.xml.rels", workbook_rels),
        ("xl/worksheets/sheet1.xml", sheet),
        ("xl/vbaProject.bin", VBA_BYTES),
    ])


def strict(path):
    s_main = "http://purl.oclc.org/ooxml/spreadsheetml/main"
    s_rel = "http://purl.oclc.org/ooxml/officeDocument/relationships"
    content_types = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
</Types>"""
    root_rels = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{s_rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>"""
    workbook = f"""<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="{s_main}" xmlns:r="{s_rel}"><sheets><sheet name="Строгий" sheetId="1" r:id="rId1"/></sheets></workbook>"""
    workbook_rels = f"""<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="{PKG}"><Relationship Id="rId1" Type="{s_rel}/worksheet" Target="worksheets/sheet1.xml"/></Relationships>"""
    sheet = f"""<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="{s_main}"><sheetData><row><c><v>1.5</v></c><c t="inlineStr"><is><t>строгий</t></is></c></row>
<row><c t="b"><v>0</v></c><c t="d"><v>2024-02-29T12:00:00</v></c></row></sheetData></worksheet>"""
    write_zip(path, [
        ("[Content_Types].xml", content_types),
        ("_rels/.rels", root_rels),
        ("xl/workbook.xml", workbook),
        ("xl/_rels/workbook.xml.rels", workbook_rels),
        ("xl/worksheets/sheet1.xml", sheet),
    ])


FIXTURES = {
    "values.xlsx": values,
    "formats.xlsx": formats,
    "layout.xlsx": layout,
    "chartsheet.xlsx": chartsheet,
    "tables.xlsx": tables,
    "handmade.xlsx": handmade,
    "macros.xlsm": macros,
    "strict.xlsx": strict,
}


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    for name, make in FIXTURES.items():
        make(os.path.join(out, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
