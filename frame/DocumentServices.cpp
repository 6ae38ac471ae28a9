#include "frame/DocumentServices.h"

#include "frame/NotAvailable.h"
#include "frame/RunAssembly.h"
#include "frame/SpreadsheetHost.h"

namespace frame {

namespace {
[[noreturn]] void Missing(const char16_t* what) { throw NotAvailable(QString::fromUtf16(what)); }
}  // namespace

std::optional<xl::Application> DocumentClass::GetVisibleObjectExcel() { return Spreadsheet().Application(); }

int DocumentClass::DocumIsForm(const xl::Worksheet&, qint32*) { Missing(u"распознавание вида документа"); }
bool DocumentClass::DocumentIsDelete(const xl::Worksheet&) { Missing(u"удаление документа"); }
bool DocumentClass::UpdateTree(bool&, const QString&, platform::ui::StatusPanel*, const xl::Worksheet&,
                               QWidget*) {
  Missing(u"обновление дерева");
}
bool DocumentClass::UpdateVN(const xl::Worksheet&) { Missing(u"ведомость файлов на носителях"); }
bool DocumentClass::PageSpliterUpdate(const xl::Worksheet&, bool, qint32&, qint32&, const QStringList&) {
  Missing(u"разметка границ листов");
}
bool DocumentClass::PageSpliterDelete(const xl::Worksheet&) { Missing(u"разметка границ листов"); }

bool DocumentOperations::StartForm(platform::ui::StatusPanel*) { Missing(u"формирование документа"); }
bool DocumentOperations::Disband() { Missing(u"расформирование документа"); }
bool DocumentOperations::NewSpecification(bool, bool, QString&) { Missing(u"создание спецификации"); }
bool DocumentOperations::RowsAdd() { Missing(u"добавление строк"); }
bool DocumentOperations::RowsDelete() { Missing(u"удаление строк"); }
bool DocumentOperations::RenumberItems() { Missing(u"нумерация позиций"); }
bool DocumentOperations::CreatePdfWithDuplicate(QWidget*, bool, QString&, const PdfDates&) {
  Missing(u"создание PDF");
}

DocumentClass& Documents() {
  static DocumentClass missing;
  DocumentClass* installed = Assembly().Documents();
  return installed ? *installed : missing;
}

DocumentOperations& Operations() {
  static DocumentOperations missing;
  DocumentOperations* installed = Assembly().Operations();
  return installed ? *installed : missing;
}

}  // namespace frame
