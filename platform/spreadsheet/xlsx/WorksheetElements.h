#pragma once
// The elements of a worksheet part besides the cells, each reader next to its writer. Internal
// to the worksheet part (WorksheetPart.cpp calls them in schema order).

#include "platform/spreadsheet/xlsx/WorksheetPart.h"
#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx::detail {

void readSheetPr(XmlReader& r, WorksheetLayout& layout);
void writeSheetPr(XmlWriter& w, const WorksheetLayout& layout);

void writeDimension(XmlWriter& w, const WorksheetLayout& layout);

void readSheetViews(XmlReader& r, WorksheetLayout& layout);
void writeSheetViews(XmlWriter& w, const WorksheetLayout& layout);

void readSheetFormatPr(XmlReader& r, WorksheetLayout& layout);
void writeSheetFormatPr(XmlWriter& w, const WorksheetLayout& layout);

void readCols(XmlReader& r, WorksheetLayout& layout);
void writeCols(XmlWriter& w, const WorksheetLayout& layout);

void readMergeCells(XmlReader& r, WorksheetLayout& layout);
void writeMergeCells(XmlWriter& w, const WorksheetLayout& layout);

void readHyperlinks(XmlReader& r, WorksheetLayout& layout);
void writeHyperlinks(XmlWriter& w, const WorksheetLayout& layout);

void readPrintOptions(XmlReader& r, WorksheetLayout& layout);
void writePrintOptions(XmlWriter& w, const WorksheetLayout& layout);

void readPageMargins(XmlReader& r, WorksheetLayout& layout);
void writePageMargins(XmlWriter& w, const WorksheetLayout& layout);

void readPageSetup(XmlReader& r, WorksheetLayout& layout);
void writePageSetup(XmlWriter& w, const WorksheetLayout& layout);

// rowBreaks and colBreaks.
void readBreaks(XmlReader& r, std::vector<int>& breaks);
void writeBreaks(XmlWriter& w, const char* element, const std::vector<int>& breaks, int max);

void readDrawing(XmlReader& r, WorksheetLayout& layout);
void writeDrawing(XmlWriter& w, const WorksheetLayout& layout);

void readTableParts(XmlReader& r, WorksheetLayout& layout);
void writeTableParts(XmlWriter& w, const WorksheetLayout& layout);

// conditionalFormatting, dataValidations, extLst: whether they hold a rule of a conditional
// format, a data validation or sparklines; nothing else of them is read.
void readLeftOut(XmlReader& r, WorksheetLayout& layout);

}  // namespace xl::xlsx::detail
