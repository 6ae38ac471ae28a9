#pragma once
// The title-block window over the sample project's specification for the input command: the
// list row written full and saved, the logs of the run, the list row's cells read back, the
// texts a control shows in turn, and printers of the test's own.

#include <QAbstractButton>
#include <QFile>
#include <QPrinter>

#include "frame/Forms.h"
#include "frame/OutputFiles.h"
#include "frame/vb/Color.h"
#include "platform/spreadsheet/pdf/Printing.h"
#include "platform/system/System.h"
#include "specification/FormCommands.h"
#include "windows/tests/TitleDocumentFixture.h"

namespace titletest {

class TitleInputFixture : public TitleDocumentFixture {
 protected:
  void SetUp() override {
    TitleDocumentFixture::SetUp();
    frame::gAppPath = ProgramFolder();
    frame::gExeName = u"ostrim"_s;
    m_previousOpener = platform::system::setOpener([this](const QString& path) {
      opened << path;
      return true;
    });
    // No printer unless a test installs one.
    m_previousPrinters = xl::pdf::setPrinterService({[] { return QStringList(); }, nullptr});
  }
  void TearDown() override {
    frame::UnloadAllForms();
    xl::pdf::setPrinterService(m_previousPrinters);
    platform::system::setOpener(std::move(m_previousOpener));
    TitleDocumentFixture::TearDown();
  }

  // The window shown on the specification, its list row written full (and the document formed)
  // and the workbook saved; the save box as given.
  void ShowSpecification(bool formed, bool save) {
    WriteFullRow();
    std::optional<xl::Worksheet> ws = Specification();
    ws->activate();
    if (formed) {
      ASSERT_TRUE(CommunOstrimAndMcad::StartForm(ws, nullptr))
          << m_messages->texts().join(u'|').toStdString();
    }
    book->save();
    title->Show();
    C(u"chkSaveFile"_s).setValue(save ? 1 : 0);
    m_messages->clear();
  }

  void Type(const QString& field, const QString& text) { C(field).userText(text); }
  void Press(const QString& button) { W<QAbstractButton>(button)->click(); }

  QString Log(const QString& name) const {
    QFile f(ProgramFolder() + u"/Log/ostrim/"_s + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The lines of both logs holding a text: per log, how many.
  QList<qsizetype> LogCount(const QString& text) const {
    return {Log(u"ostrim.log"_s).count(text), Log(u"ostrim_user01.log"_s).count(text)};
  }

  // The cell of a worksheet's list row under a heading (the workbook of the worksheet).
  static xl::Range ListCell(const xl::Worksheet& ws, const QString& heading) {
    const xl::Worksheet spis = ws.parent().sheets(u"список"_s);
    const xl::Range used = spis.usedRange();
    qint32 column = 0, sheetColumn = 0;
    for (qint32 c = 1; c <= used.columnsCount(); ++c) {
      const QString text = spis.cells(1, c).text().value_or(QString());
      if (text == heading) column = c;
      if (text == u"Лист"_s) sheetColumn = c;
    }
    EXPECT_GT(column, 0) << heading.toStdString();
    for (qint32 r = 2; r <= used.rowsCount(); ++r)
      if (spis.cells(r, sheetColumn).text().value_or(QString()) == ws.name()) return spis.cells(r, column);
    ADD_FAILURE() << "no list row of " << ws.name().toStdString();
    return spis.cells(1, 1);
  }
  QString ListText(const QString& heading) const {
    return ListCell(Specification(), heading).text().value_or(QString());
  }

  // The texts a control is given, in turn, while the window is open.
  using Texts = PanelTexts;

  // A printer "PDF Printer" (the spelling of the system's list given) writing `file`.
  void PdfPrinter(const QString& spelling, const QString& file) {
    xl::pdf::setPrinterService({[spelling] {
                                  return QStringList{u"Другой"_s, spelling};
                                },
                                [this, file](const QString& name) -> std::unique_ptr<QPrinter> {
                                  printedOn << name;
                                  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
                                  printer->setOutputFormat(QPrinter::PdfFormat);
                                  printer->setOutputFileName(file);
                                  return printer;
                                }});
  }

  QStringList opened;
  QStringList printedOn;

 private:
  platform::system::Opener m_previousOpener;
  xl::pdf::PrinterService m_previousPrinters;
};

}  // namespace titletest
