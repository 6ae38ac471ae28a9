#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"

#include "frame/vb/Number.h"
#include "platform/spreadsheet/model/HandleAccess.h"
#include "platform/system/System.h"

using namespace Qt::StringLiterals;

namespace {

// At most this many lookups of the running application: an invisible instance that stays in the
// table after it was told to quit must not keep the lookup going for ever.
constexpr int kExcelLookupAttempts = 10;
constexpr int kExcelLookupPauseMs = 50;

}  // namespace

clsOstrim::clsOstrim() {
  m_verticAlign = vb::CLng(u"0"_s);
  m_icusAlignIndex = 0.0f;  // left
  m_icusFontSize.clear();
  m_crc.Algorithm(1);
}

QString clsOstrim::OB_DOC() const { return kinds::HeadingText(DocumentState::VE_EDIT, u"A1"_s); }
QString clsOstrim::NA_DOC() const { return kinds::HeadingText(DocumentState::VE_EDIT, u"B1"_s); }
QString clsOstrim::KO_DOC() const { return kinds::HeadingText(DocumentState::VE_EDIT, u"C1"_s); }

void clsOstrim::Func(std::shared_ptr<clsFunc> newFunc) { m_func = std::move(newFunc); }

void clsOstrim::VerticAlign(const QString& newVerticAlign) { m_verticAlign = vb::CLng(newVerticAlign); }

void clsOstrim::IcusAlignIndex(const QString& newIcusAlignIndex) {
  // An index outside the three choices is taken as start-up takes a stored one: centre.
  const double index = vb::CDbl(newIcusAlignIndex);
  m_icusAlignIndex = index == 0 || index == 1 || index == 2 ? static_cast<float>(index) : 2.0f;
}

void clsOstrim::IcusFontSize(const QString& newIcusFontSize) { m_icusFontSize = newIcusFontSize; }

std::optional<xl::Application> clsOstrim::GetVisibleObjectExcel() {
  std::optional<xl::Application> excel;
  try {
    excel = RunningExcel::GetObject();
  } catch (...) {
  }
  std::optional<xl::Application> lastQuit;
  for (int attempt = 1; excel && attempt <= kExcelLookupAttempts; ++attempt) {
    try {
      if (excel->visible()) return excel;
    } catch (...) {
      return excel;  // visibility unknown: taken as it is
    }
    try {
      RunningExcel::Quit(*excel);
    } catch (...) {
    }
    lastQuit = excel;
    excel.reset();
    try {
      excel = RunningExcel::GetObject();
    } catch (...) {
    }
    // The same instance still offered: give it a moment to go.
    if (excel && lastQuit && *excel == *lastQuit) platform::system::pause(kExcelLookupPauseMs);
  }
  if (excel) {
    try {
      if (excel->visible()) return excel;
    } catch (...) {
      return excel;
    }
  }
  return std::nullopt;
}

xl::Application ApplicationOf(const xl::Worksheet& sheet) {
  return xl::Application::of(*xl::detail::lockBook(sheet.bookRef()));
}
