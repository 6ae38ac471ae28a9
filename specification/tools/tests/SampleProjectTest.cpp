// The sample project of the demo: the tree the PDF export expects, and a workbook the program
// recognises (a specification of variant A of about sixty content rows in ESKD section order,
// numbered positions, a list of elements, both with their rows on "список" and their
// page-boundary marks), read back from the file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "documents/Ostrim.h"
#include "frame/Settings.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "specification/Specification.h"
#include "specification/tools/SampleProject.h"
#include "testsupport/SameBytes.h"

using namespace Qt::StringLiterals;
using namespace sample_project;

namespace {

QString Text(const xl::Worksheet& ws, int r, int c) {
  return ws.cells(r, c).text().value_or(QString()).trimmed();
}

int LastRow(const xl::Worksheet& ws) {
  const xl::Range used = ws.usedRange();
  return used.row() + used.rowsCount() - 1;
}

// The column of a heading of row 1; 0 when there is none.
int Column(const xl::Worksheet& ws, const QString& heading) {
  for (int c = 1; c <= 80; ++c)
    if (Text(ws, 1, c) == heading) return c;
  return 0;
}

// The page-boundary marks: "Лист <n>" texts in the column of the heading link "список".
int Marks(const xl::Worksheet& ws) {
  const int column = Column(ws, u"список"_s);
  int marks = 0;
  for (int r = 2; column > 0 && r <= LastRow(ws); ++r) marks += Text(ws, r, column).startsWith(u"Лист "_s);
  return marks;
}

class SampleProject : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    made = MakeSampleProject(dir.path(), false);
  }

  QTemporaryDir dir;
  Made made;
};

TEST_F(SampleProject, TreeOfTheProject) {
  const QString project = dir.path() + u"/РАЗРАБОТКА/БП-24"_s;
  // The specifications workbook named after the project in its folder, where the project's name
  // is read from.
  EXPECT_EQ(made.workbook, project + u"/БП-24.xlsx"_s);
  EXPECT_TRUE(QFileInfo(made.workbook).isFile());
  for (const QString& documents : {u"Чертежи"_s, u"Схемы"_s, u"Тексты"_s})
    EXPECT_TRUE(QFileInfo(project + u'/' + documents).isDir()) << documents.toStdString();
  {
    xl::Application app;
    app.openWorkbook(made.workbook);
    QString folder, specifications;
    std::optional<xl::Workbook> book;
    EXPECT_EQ(clsOstrim().ProjectName(app, folder, specifications, book), u"БП-24"_s);
    EXPECT_EQ(specifications, made.workbook);
  }
  EXPECT_EQ(made.duplicates, project + u"/ДУБЛИКАТЫ/Конструкторы"_s);
  EXPECT_TRUE(QFileInfo(made.duplicates).isDir());
  EXPECT_EQ(made.documents, (QStringList{SpecificationSheet(), ListOfElementsSheet()}));

  // Made again: refused without overwrite, the workbook left as it was; replaced with it.
  const QByteArray before = [&] {
    QFile f(made.workbook);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  EXPECT_THROW(MakeSampleProject(dir.path(), false), platform::Error);
  QFile again(made.workbook);
  ASSERT_TRUE(again.open(QIODevice::ReadOnly));
  EXPECT_TRUE(testsupport::SameBytes(again.readAll(), before));
  EXPECT_EQ(MakeSampleProject(dir.path(), true).workbook, made.workbook);
}

TEST_F(SampleProject, WorkbookHoldsWhatFormingNeeds) {
  frame::ResetSettings();
  xl::Application app;
  const xl::Workbook book = app.openWorkbook(made.workbook);
  const xl::Worksheet spec = book.sheets(SpecificationSheet());
  const xl::Worksheet list = book.sheets(ListOfElementsSheet());
  clsOstrim ostrim;
  EXPECT_EQ(ostrim.StateOfDocument(spec), DocumentState::SPA_EDIT);
  EXPECT_EQ(ostrim.StateOfDocument(list), DocumentState::PE_EDIT);
  EXPECT_EQ(book.activeSheet()->name(), SpecificationSheet());

  // Each document has its one row on "список", naming the file it lies in.
  const clsSpecification model;
  EXPECT_EQ(model.ObozBySheetName(spec), SpecificationSheet());
  EXPECT_EQ(model.ObozBySheetName(list), ListOfElementsSheet());
  const xl::Worksheet spis = book.sheets(u"список"_s);
  for (int r = 2; r <= 3; ++r) {
    EXPECT_EQ(Text(spis, r, Column(spis, u"Наименование"_s)), u"Блок питания"_s) << r;
    EXPECT_EQ(Text(spis, r, Column(spis, u"Файл"_s)), u"БП-24.xlsx"_s) << r;
  }

  // The specification: the six sections in ESKD order, about sixty content rows, positions
  // numbered from 1 without a gap.
  QStringList headings;
  int rows = 0, lastPosition = 0;
  bool positionsInOrder = true;
  for (int r = 2; r <= LastRow(spec); ++r) {
    if (Text(spec, r, 5).isEmpty() && Text(spec, r, 4).isEmpty()) continue;
    ++rows;
    if (spec.cells(r, 5).font().underline() == xl::XlUnderlineStyle::Single) headings << Text(spec, r, 5);
    if (!Text(spec, r, 3).isEmpty()) positionsInOrder &= Text(spec, r, 3).toInt() == ++lastPosition;
  }
  EXPECT_EQ(headings, (QStringList{u"Документация"_s, u"Сборочные единицы"_s, u"Детали"_s,
                                   u"Стандартные изделия"_s, u"Прочие изделия"_s, u"Материалы"_s}));
  // Content rows: from row 2 to the last one with an entry (the last page mark stands lower).
  int contentRows = 0;
  for (int r = 2; r <= LastRow(spec); ++r)
    if (!Text(spec, r, 5).isEmpty()) contentRows = r - 1;
  EXPECT_GE(contentRows, 55);
  EXPECT_LE(contentRows, 70);
  EXPECT_GE(rows, 40);
  EXPECT_TRUE(positionsInOrder);
  EXPECT_EQ(lastPosition, 4 + 8 + 4 + 4 + 4);
  EXPECT_GE(Marks(spec), 2);

  // The list of elements: groups under underlined headings, and its marks.
  EXPECT_EQ(Text(list, 2, 2), u"Конденсаторы"_s);
  EXPECT_EQ(list.cells(2, 2).font().underline(), xl::XlUnderlineStyle::Single);
  EXPECT_EQ(Text(list, 3, 1), u"C1, C2"_s);
  EXPECT_GE(Marks(list), 1);
}

}  // namespace
