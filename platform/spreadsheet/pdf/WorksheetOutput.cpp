// The worksheet's output calls: each makes a print job of the sheet and hands it to the export,
// the printer or the preview.

#include "platform/core/Error.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/Worksheet.h"
#include "platform/spreadsheet/pdf/PdfExport.h"
#include "platform/spreadsheet/pdf/Printing.h"

namespace xl {

void Worksheet::exportAsFixedFormat(XlFixedFormatType type, const QString& filename,
                                    const FixedFormatOptions& options) const {
  if (type != XlFixedFormatType::TypePDF)
    throw platform::Error(QStringLiteral("Поддерживается только экспорт в формат PDF"), 1004);
  pdf::PrintJob job({pdf::PrintSource{*this, std::nullopt}}, options.ignorePrintAreas);
  pdf::exportPdf(std::move(job), filename, options, parent().name());
}

void Worksheet::printOut(const PrintOutOptions& options) const {
  pdf::printOut(pdf::PrintJob({pdf::PrintSource{*this, std::nullopt}}, options.ignorePrintAreas), options);
}

void Worksheet::printPreview() const {
  pdf::printPreview(pdf::PrintJob({pdf::PrintSource{*this, std::nullopt}}, false));
}

}  // namespace xl
