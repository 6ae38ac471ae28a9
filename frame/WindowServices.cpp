#include "frame/WindowServices.h"

#include "frame/NotAvailable.h"
#include "frame/RunAssembly.h"

namespace frame {

namespace {
const QString kTitleWindow = QStringLiteral("окно «Основная надпись»");
}  // namespace

void TitleWindow::Load() { throw NotAvailable(kTitleWindow); }
void TitleWindow::Show() { throw NotAvailable(kTitleWindow); }
qint32 TitleWindow::TextBoxPagesCount(qint32, bool) { throw NotAvailable(kTitleWindow); }

QWidget& PickerWindow::Form() { throw NotAvailable(QStringLiteral("окно базы данных")); }

TitleWindow& Title() {
  static TitleWindow missing;
  TitleWindow* installed = Assembly().Title();
  return installed ? *installed : missing;
}

PickerWindow& Picker() {
  static PickerWindow missing;
  PickerWindow* installed = Assembly().Picker();
  return installed ? *installed : missing;
}

}  // namespace frame
