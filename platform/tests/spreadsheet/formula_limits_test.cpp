// Formulas at the spreadsheet's limits: up to 8,192 characters a formula of any depth (a chain
// of thousands of terms, thousands of nested parentheses) is read, printed and evaluated without
// running out of stack; a longer one is refused with its cell named, through the setter and in
// a file, where the cell keeps its saved value and the formula its text.

#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/spreadsheet/formula/Formula.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"

namespace {

using namespace xl;

// "=1+1+…+1" with `terms` ones.
QString Chain(int terms, const QString& op = QStringLiteral("+")) {
  QString text = QStringLiteral("=1");
  text.reserve(2 * terms);
  for (int i = 1; i < terms; ++i) text += op + u'1';
  return text;
}

QString Nested(int depth) { return u'=' + QString(depth, u'(') + u'1' + QString(depth, u')'); }

TEST(FormulaLimits, AnyDepthWithinTheLengthEvaluatesAndPrintsBack) {
  xltest::Book b;
  const QString functions = [] {
    QString t = QStringLiteral("=");
    for (int i = 0; i < 64; ++i) t += QStringLiteral("ABS(");
    return t + u'1' + QString(64, u')');
  }();
  struct Case {
    const char* name;
    QString text;
    double value;
  } cases[] = {
      {"a chain of 4,096 terms, just within the limit", Chain(4096), 4096},
      {"4,000 nested parentheses", Nested(4000), 1},
      {"5,000 minus signs", u'=' + QString(5000, u'-') + u'1', 1},
      {"a chain of products inside parentheses",
       QStringLiteral("=(") + Chain(2000, QStringLiteral("*")).mid(1) + QStringLiteral(")*3"), 3},
      {"parentheses around every term", QStringLiteral("=(1)") + QStringLiteral("+(1)").repeated(2000), 2001},
      {"64 nested functions, as deep as the spreadsheet nests them", functions, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_LE(c.text.size() - 1, formula::kMaxFormulaLength);
    const Range cell = b.sheet.range(QStringLiteral("B2"));
    cell.setValue(c.text);
    EXPECT_EQ(cell.formula(), c.text);
    const Value v = cell.value();
    ASSERT_TRUE(v.isNumber()) << xltest::show(v);
    EXPECT_DOUBLE_EQ(v.number(), c.value);
    // A cell that refers to it, for the chain of evaluations between cells.
    b.sheet.range(QStringLiteral("C2")).setValue(QStringLiteral("=B2*2"));
    EXPECT_DOUBLE_EQ(b.sheet.range(QStringLiteral("C2")).value().number(), 2 * c.value);
  }
}

TEST(FormulaLimits, ALongerFormulaIsRefusedNamingItsCell) {
  xltest::Book b;
  const Range cell = b.sheet.range(QStringLiteral("D7"));
  cell.setValue(QStringLiteral("=5"));
  for (const QString& text : {Chain(4097), Nested(4100), Chain(100000)}) {
    SCOPED_TRACE(text.size());
    try {
      cell.setValue(text);
      ADD_FAILURE() << "taken";
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().contains(QStringLiteral("Лист1!D7"))) << e.what();
      EXPECT_TRUE(e.description().contains(QStringLiteral("8192"))) << e.what();
    }
    EXPECT_EQ(cell.formula(), QStringLiteral("=5"));  // the cell as it was
  }
  // Functions nested deeper than the spreadsheet nests them are no formula either.
  QString deep = QStringLiteral("=");
  for (int i = 0; i < 65; ++i) deep += QStringLiteral("ABS(");
  deep += u'1' + QString(65, u')');
  EXPECT_THROW(cell.setValue(deep), platform::Error);
  EXPECT_EQ(cell.formula(), QStringLiteral("=5"));
}

// A damaged or generated file may hold what the spreadsheet would never write: a formula of
// 100,000 terms. It opens; the formula is refused with its cell named, the cell shows the value
// the file saved, and the formula goes back into the file as it was.
TEST(FormulaLimits, AFileWithAHundredThousandTermFormulaOpens) {
  xltest::Folder folder;
  const QString plain = folder.file(QStringLiteral("обычная.xlsx"));
  {
    xltest::Book b;
    b.sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("=1+1"));
    b.sheet.range(QStringLiteral("A2")).setValue(QStringLiteral("=A1*10"));
    b.book.saveAs(plain);
  }
  const QString huge = Chain(100000).mid(1);
  const QString path = folder.file(QStringLiteral("длинная формула.xlsx"));
  xltest::rewriteZip(plain, path,
                     [&](const QString& name, const QByteArray& data) -> std::optional<QByteArray> {
                       if (name != u"xl/worksheets/sheet1.xml") return data;
                       QByteArray xml = data;
                       const qsizetype at = xml.indexOf("<f>1+1</f><v>2</v>");
                       EXPECT_GE(at, 0);
                       xml.replace(at, 18, "<f>" + huge.toUtf8() + "</f><v>100000</v>");
                       return xml;
                     });

  Application app;
  const Workbook book = app.openWorkbook(path);
  const Worksheet ws = book.sheets(1);
  EXPECT_DOUBLE_EQ(ws.range(QStringLiteral("A1")).value().number(), 100000);
  EXPECT_DOUBLE_EQ(ws.range(QStringLiteral("A2")).value().number(), 1000000);
  const QStringList notes = book.openingNotes();
  ASSERT_EQ(notes.size(), 1) << notes.join(u'\n').toStdString();
  EXPECT_TRUE(notes[0].contains(QStringLiteral("Лист1!A1"))) << notes[0].toStdString();

  // Written back unchanged, and read the same way again.
  ws.range(QStringLiteral("B1")).setValue(7);
  const QString copy = book.saveAs(folder.file(QStringLiteral("копия.xlsx")));
  const QByteArray sheet = xltest::zipEntries(copy)[QStringLiteral("xl/worksheets/sheet1.xml")];
  EXPECT_TRUE(sheet.contains("<f>" + huge.toUtf8() + "</f>"));
  Application again;
  EXPECT_DOUBLE_EQ(again.openWorkbook(copy).sheets(1).range(QStringLiteral("A1")).value().number(), 100000);
}

}  // namespace
