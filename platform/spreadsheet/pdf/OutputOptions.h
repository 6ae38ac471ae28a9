#pragma once
// Options of the sheet's outputs, with the spreadsheet's names and numbers: the fixed-format
// export (ExportAsFixedFormat), the print-out (PrintOut) and the print preview.

#include <QString>

namespace xl {

enum class XlFixedFormatType : int { TypePDF = 0, TypeXPS = 1 };
enum class XlFixedFormatQuality : int { QualityStandard = 0, QualityMinimum = 1 };

struct FixedFormatOptions {
  // Kept for the call's sake: pictures are written as they are at either quality.
  XlFixedFormatQuality quality = XlFixedFormatQuality::QualityStandard;
  bool includeDocProperties = true;  // the workbook's name as the document title
  bool ignorePrintAreas = false;     // print the used range even where a print area is set
  int from = 0;                      // first page to write, from 1; 0: the first
  int to = 0;                        // last page to write; 0: the last
  bool openAfterPublish = false;     // open the written file with its associated program
};

struct PrintOutOptions {
  int from = 0;  // first page, from 1; 0: the first
  int to = 0;    // last page; 0: the last
  int copies = 1;
  QString activePrinter;  // device name of the printer; empty: the system's default printer
  bool collate = true;
  bool ignorePrintAreas = false;
};

}  // namespace xl
