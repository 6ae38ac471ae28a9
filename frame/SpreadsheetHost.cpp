#include "frame/SpreadsheetHost.h"

#include "frame/NotAvailable.h"
#include "frame/RunAssembly.h"

namespace frame {

void SpreadsheetHost::Open(const xl::ApplicationOptions& options, bool) {
  if (!options.workbooks.isEmpty()) throw NotAvailable(QStringLiteral("открытие книг (--workbook)"));
}

std::optional<xl::Application> SpreadsheetHost::Application() {
  if (!m_application) m_application = xl::Application();
  return m_application;
}

SpreadsheetHost& Spreadsheet() {
  static SpreadsheetHost missing;
  SpreadsheetHost* installed = Assembly().Spreadsheet();
  return installed ? *installed : missing;
}

}  // namespace frame
