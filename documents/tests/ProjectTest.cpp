// The project of the active workbook, new workbooks, and the sheet count of a formed document.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "documents/tests/OstrimFixture.h"
#include "platform/spreadsheet/model/HandleAccess.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::OstrimFixture;

class Project : public OstrimFixture {
 protected:
  // Gives an engine workbook the file it would have after being saved.
  static void PlaceAt(const xl::Workbook& wb, const QString& folder, const QString& name) {
    auto store = xl::detail::lockBook(wb.bookRef());
    store->path = folder;
    store->name = name;
  }
  QString Make(const QString& relative) {
    const QString path = root.path() + u'/' + relative;
    EXPECT_TRUE(QDir().mkpath(path));
    return path;
  }
  static void Touch(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  QTemporaryDir root;
};

TEST_F(Project, SpecificationsWorkbookInTheProjectFolder) {
  const QString p1 = Make(u"P1"_s);
  PlaceAt(book, p1, u"P1.xlsb"_s);
  QString path = u"x"_s, ffn = u"x"_s;
  std::optional<xl::Workbook> specs;
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), u"P1"_s);
  EXPECT_EQ(ffn, p1 + u"/P1.xlsb"_s);
  EXPECT_TRUE(path.isEmpty());
  EXPECT_FALSE(specs.has_value());

  // The folder's name must be the workbook's name, not merely end with it.
  const QString xp1 = Make(u"XP1"_s);
  PlaceAt(book, xp1, u"P1.xlsx"_s);
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), QString());
  EXPECT_EQ(path, xp1);
}

TEST_F(Project, DocumentWorkbookInAFolderOfTheProject) {
  const QString e3 = Make(u"P1/Схемы/Э3"_s);
  Make(u"P1/Чертежи"_s);
  const QString p1 = root.path() + u"/P1"_s;
  PlaceAt(book, e3, u"Перечень.xlsx"_s);

  // No specifications workbook open, none on disk: the .xlsm name.
  QString path, ffn;
  std::optional<xl::Workbook> specs;
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), u"P1"_s);
  EXPECT_EQ(path, p1 + u"/P1"_s);
  EXPECT_EQ(ffn, p1 + u"/P1.xlsm"_s);
  EXPECT_FALSE(specs.has_value());

  // One on disk: .xlsb before .xlsx before .xls.
  Touch(p1 + u"/P1.xlsx"_s);
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), u"P1"_s);
  EXPECT_EQ(ffn, p1 + u"/P1.xlsx"_s);
  Touch(p1 + u"/P1.xlsb"_s);
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), u"P1"_s);
  EXPECT_EQ(ffn, p1 + u"/P1.xlsb"_s);

  // One open: that workbook.
  xl::Workbook other = app.addWorkbook();
  PlaceAt(other, p1, u"P1.xlsm"_s);
  book.activate();
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), u"P1"_s);
  ASSERT_TRUE(specs.has_value());
  EXPECT_TRUE(*specs == other);
  EXPECT_EQ(ffn, p1 + u"/P1.xlsm"_s);
}

TEST_F(Project, FolderNamesAreComparedLiterally) {
  // "Чертежи" as part of a longer folder name is no folder of drawings.
  const QString deep = Make(u"Чертежи_старые/P2/Тексты/ПЗ"_s);
  PlaceAt(book, deep, u"Записка.xlsx"_s);
  QString path, ffn;
  std::optional<xl::Workbook> specs;
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), u"P2"_s);

  // A project folder whose name holds pattern characters matches only itself.
  const QString odd = Make(u"P[1]#?/Чертежи"_s);
  PlaceAt(book, odd, u"Деталь.xlsx"_s);
  xl::Workbook lookalike = app.addWorkbook();
  PlaceAt(lookalike, root.path(), u"P15x.xlsx"_s);  // what the name read as a pattern would match
  xl::Workbook exact = app.addWorkbook();
  PlaceAt(exact, root.path() + u"/P[1]#?"_s, u"P[1]#?.xlsx"_s);
  book.activate();
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), u"P[1]#?"_s);
  ASSERT_TRUE(specs.has_value());
  EXPECT_TRUE(*specs == exact);

  // The first folder word wins in the order drawings, schemes, texts, whatever the depth.
  const QString both = Make(u"A/Тексты/B/Чертежи/C"_s);
  PlaceAt(book, both, u"x.xlsx"_s);
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), u"B"_s);
}

TEST_F(Project, NoProject) {
  QString path = u"x"_s, ffn = u"x"_s;
  std::optional<xl::Workbook> specs;
  // A new, never saved workbook.
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), QString());
  EXPECT_TRUE(ffn.isEmpty());
  // No workbook at all.
  xl::Application empty;
  EXPECT_EQ(ostrim.ProjectName(empty, path, ffn, specs), QString());
  // A folder of drawings whose parent does not exist.
  PlaceAt(book, u"/nonexistent-ostrim/P9/Чертежи"_s, u"a.xlsx"_s);
  EXPECT_EQ(ostrim.ProjectName(app, path, ffn, specs), QString());
  EXPECT_FALSE(specs.has_value());
}

TEST_F(Project, ExcelWorkbookAdd) {
  EXPECT_FALSE(ostrim.ExcelWorkbookAdd(std::nullopt).has_value());
  const int before = app.workbooksCount();
  auto added = ostrim.ExcelWorkbookAdd(app);
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(app.workbooksCount(), before + 1);
}

TEST_F(Project, FormingDocumPagesCount) {
  struct Case {
    const char* what;
    std::vector<const char*> copied;  // cells with "Копировал"
    std::vector<const char*> pages;   // cells with "Лист"
    qint32 count;
    bool titlePage;  // expected flag, starting from true when unchanged
    bool flagWritten;
  } cases[] = {
      {"nothing", {}, {}, 0, true, false},
      {"three sheets", {"T40", "T80", "T120"}, {"W40", "W80", "W120"}, 3, false, true},
      {"three sheets, a title page", {"T40", "T80", "T120"}, {"W80", "W120"}, 3, true, true},
      {"no page captions", {"T40", "T80"}, {}, 2, true, false},
      {"page captions outside V:Z", {"T40", "T80"}, {"U40", "AA80"}, 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xl::Worksheet ws = book.addWorksheet();
    for (const char* a : c.copied) ws.range(QString::fromLatin1(a)).setValueLiteral(u"Копировал"_s);
    for (const char* a : c.pages) ws.range(QString::fromLatin1(a)).setValueLiteral(u"Лист"_s);
    ws.range(u"X40"_s).setValueLiteral(u"Листов"_s);  // not a whole "Лист"
    bool flag = c.flagWritten ? !c.titlePage : true;
    EXPECT_EQ(ostrim.FormingDocumPagesCount(ws, flag), c.count);
    EXPECT_EQ(flag, c.titlePage);
  }
  xl::Worksheet words = book.addWorksheet();
  words.range(u"B2"_s).setValueLiteral(u"Копировал Иванов"_s);
  words.range(u"B9"_s).setValueLiteral(u"Copied"_s);
  words.range(u"W9"_s).setValueLiteral(u"Page"_s);
  bool flag = false;
  EXPECT_EQ(ostrim.FormingDocumPagesCount(words, flag), 1);
  xl::Worksheet english = book.addWorksheet();
  english.range(u"B9"_s).setValueLiteral(u"Copied"_s);
  EXPECT_EQ(ostrim.FormingDocumPagesCount(english, flag), 0);
  EXPECT_EQ(ostrim.FormingDocumPagesCount(std::nullopt, flag), 0);
}

}  // namespace
