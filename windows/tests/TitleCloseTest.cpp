// Closing the title-block window on the worksheet being worked on: a document in its data-entry
// layout loses its page-boundary marks (they show only while the window is open); a formed
// document, or a worksheet that is no document, is left exactly as it was.

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/dump/WorkbookDump.h"
#include "specification/FormCommands.h"
#include "specification/tools/SampleProject.h"
#include "windows/tests/TitleFixture.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleFixture;

class TitleClose : public TitleFixture {
 protected:
  void SetUp() override {
    TitleFixture::SetUp();
    ASSERT_TRUE(m_projects.isValid());
    made = sample_project::MakeSampleProject(m_projects.path(), false);
    book = app.openWorkbook(made.workbook);
    frame::gExcel = app;
  }
  void TearDown() override {
    frame::gActiveSheet.reset();
    frame::gExcel.reset();
    if (book && book->isOpen()) book->close(false);
    TitleFixture::TearDown();
  }

  // The texts of the page-boundary marks ("Лист 1", ...) on a worksheet.
  static QStringList Marks(const xl::Worksheet& ws) {
    QStringList marks;
    const xl::Range used = ws.usedRange();
    for (int r = 1; r <= used.row() + used.rowsCount(); ++r)
      for (int c = 1; c <= used.column() + used.columnsCount(); ++c) {
        const QString text = ws.cells(r, c).text().value_or(QString());
        if (text.startsWith(u"Лист "_s)) marks << text;
      }
    return marks;
  }
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString Dump() const { return xl::dump::dumpWorkbook(*book->bookRef().lock()); }

  QTemporaryDir m_projects;
  sample_project::Made made;
  xl::Application app;
  std::optional<xl::Workbook> book;
};

TEST_F(TitleClose, ADataEntryDocumentLosesItsPageMarks) {
  const xl::Worksheet ws = book->sheets(sample_project::ListOfElementsSheet());
  ws.activate();
  qint32 pages = 0, sod = 0;
  ASSERT_TRUE(frame::gOstrim->PageSpliterUpdate(ws, false, pages, sod, QStringList()));
  ASSERT_FALSE(Marks(ws).isEmpty());

  title->Show();
  title->Unload();
  EXPECT_FALSE(title->IsLoaded());
  EXPECT_TRUE(Marks(ws).isEmpty());
  // The worksheet being worked on was taken from the application.
  ASSERT_TRUE(frame::gActiveSheet);
  EXPECT_EQ(frame::gActiveSheet->name(), ws.name());
}

TEST_F(TitleClose, AFormedSavedWorkbookStaysAsItWas) {
  std::optional<xl::Worksheet> ws = book->sheets(sample_project::SpecificationSheet());
  ws->activate();
  ASSERT_TRUE(CommunOstrimAndMcad::StartForm(ws, nullptr)) << m_messages->texts().join(u'|').toStdString();
  book->save();
  const QByteArray bytes = Bytes(made.workbook);
  const QString dump = Dump();
  ASSERT_TRUE(book->saved());

  frame::gActiveSheet = ws;
  title->Show();
  title->Unload();
  EXPECT_FALSE(title->IsLoaded());
  EXPECT_TRUE(book->saved());
  EXPECT_EQ(Dump(), dump);
  EXPECT_EQ(Bytes(made.workbook), bytes);
}

}  // namespace
