#pragma once
// The embedded spreadsheet engine's object model in one include: the application, workbooks,
// worksheets, ranges and their format, name, link, picture, page and view objects.

#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Events.h"
#include "platform/spreadsheet/Hyperlinks.h"
#include "platform/spreadsheet/Names.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/Shapes.h"
#include "platform/spreadsheet/Undo.h"
#include "platform/spreadsheet/Window.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/Worksheet.h"
#include "platform/spreadsheet/XlConstants.h"
