// Closing the title-block window on the worksheet being worked on: a document in its data-entry
// layout loses its page-boundary marks (they show only while the window is open); a formed
// document, or a worksheet that is no document, is left exactly as it was.

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/dump/WorkbookDump.h"
#include "specification/FormCommands.h"
#include "specification/tools/SampleProject.h"
#include "testsupport/SameBytes.h"
#include "windows/tests/TitleDocumentFixture.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleDocumentFixture;

class TitleClose : public TitleDocumentFixture {
 protected:
  static QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QString Dump() const { return xl::dump::dumpWorkbook(*book->bookRef().lock()); }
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
  ASSERT_TRUE(title->session().sheet());
  EXPECT_EQ(title->session().sheet()->name(), ws.name());
}

TEST_F(TitleClose, AFormedSavedWorkbookStaysAsItWas) {
  std::optional<xl::Worksheet> ws = book->sheets(sample_project::SpecificationSheet());
  ws->activate();
  ASSERT_TRUE(CommunOstrimAndMcad::StartForm(ws, nullptr)) << m_messages->texts().join(u'|').toStdString();
  book->save();
  const QByteArray bytes = Bytes(made.workbook);
  const QString dump = Dump();
  ASSERT_TRUE(book->saved());

  title->Show();
  title->Unload();
  EXPECT_FALSE(title->IsLoaded());
  EXPECT_TRUE(book->saved());
  EXPECT_EQ(Dump(), dump);
  EXPECT_TRUE(testsupport::SameBytes(Bytes(made.workbook), bytes));
}

}  // namespace
