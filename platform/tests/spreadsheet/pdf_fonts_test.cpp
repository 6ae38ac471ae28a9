// Fonts of printed pages: the mapping of document font names to installed faces, and the faces
// embedded in the PDF with Cyrillic text in each.

#include <QSet>

#include "platform/spreadsheet/pdf/PrintFonts.h"
#include "platform/tests/spreadsheet/PdfFixture.h"

using namespace xl;
using xltest::Book;

namespace {

// An installed set of families, looked up ignoring case as the font database is.
std::function<std::optional<QString>(const QString&)> installed(const QStringList& families) {
  return [families](const QString& name) -> std::optional<QString> {
    for (const QString& f : families)
      if (f.compare(name, Qt::CaseInsensitive) == 0) return f;
    return std::nullopt;
  };
}

}  // namespace

TEST(PrintFonts, MapsDocumentFontsToInstalledFaces) {
  const QStringList debian{QStringLiteral("Liberation Sans"),  QStringLiteral("Liberation Sans Narrow"),
                           QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Mono"),
                           QStringLiteral("Carlito"),          QStringLiteral("DejaVu Sans"),
                           QStringLiteral("PT Astra Sans")};
  const QStringList withGost = debian + QStringList{QStringLiteral("GOST type A")};
  const QStringList bare{QStringLiteral("DejaVu Sans")};
  struct Case {
    const char* font;
    const QStringList* families;
    const char* expected;
  } cases[] = {
      {"Arial", &debian, "Liberation Sans"},
      {"Arial Narrow", &debian, "Liberation Sans Narrow"},
      {"arial narrow", &debian, "Liberation Sans Narrow"},
      {"Calibri", &debian, "Carlito"},
      {"Times New Roman", &debian, "Liberation Serif"},
      {"Courier New", &debian, "Liberation Mono"},
      {"GOST type A", &debian, "Liberation Sans Narrow"},
      {"GOST type A", &withGost, "GOST type A"},
      {"gost type a", &withGost, "GOST type A"},
      {"PT Astra Sans", &debian, "PT Astra Sans"},
      {"Шрифт, которого нет", &debian, "Liberation Sans"},
      {"", &debian, "Liberation Sans"},
      {"Arial", &bare, "DejaVu Sans"},
      {"GOST type A", &bare, "DejaVu Sans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    EXPECT_EQ(pdf::printFamily(QString::fromUtf8(c.font), installed(*c.families)),
              QString::fromUtf8(c.expected));
  }
}

TEST(PrintFonts, TheInstalledStandInsHaveCyrillic) {
  // This machine's fonts (scripts/install-deps): the stand-ins are there, no GOST font is.
  EXPECT_EQ(pdf::printFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(pdf::printFamily(QStringLiteral("Calibri")), QStringLiteral("Carlito"));
  EXPECT_EQ(pdf::printFamily(QStringLiteral("GOST type A")), QStringLiteral("Liberation Sans Narrow"));
  pdf::PrintFonts fonts;
  for (const char* name : {"Arial", "Arial Narrow", "Calibri", "Times New Roman", "GOST type A"}) {
    SCOPED_TRACE(name);
    FontFormat f;
    f.name = QString::fromUtf8(name);
    pdf::Face& face = fonts.face(f);
    for (char32_t ch : U"АБВЖЯабвжяЁё№") EXPECT_TRUE(ch == 0 || face.hasGlyph(ch)) << static_cast<int>(ch);
  }
}

TEST(PdfFonts, EmbedsTheStandInsAndKeepsTheirText) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.columns(1).setColumnWidth(30);
  const char* fonts[] = {"Arial", "Arial Narrow", "Calibri", "Times New Roman", "GOST type A", "Нет такого"};
  int row = 1;
  for (const char* f : fonts) {
    const Range cell = ws.cells(row++, 1);
    cell.setValue(QStringLiteral("Шрифт №%1 ёЁ").arg(row - 1));
    cell.font().setName(QString::fromUtf8(f));
  }
  const auto p = pdftest::printSheet(ws, QStringLiteral("fonts.pdf"));
  const QString text = p.pages.at(0).text();
  for (int i = 1; i < row; ++i) EXPECT_TRUE(text.contains(QStringLiteral("№%1").arg(i))) << i;
  EXPECT_EQ(text.count(QStringLiteral("Шрифт")), row - 1);
  EXPECT_EQ(text.count(QStringLiteral("ёЁ")), row - 1);

  const QByteArray listing = pdftest::runTool(QStringLiteral("pdffonts"), {p.path}).out;
  QSet<QString> names;
  const QList<QByteArray> lines = listing.split('\n');
  for (int i = 2; i < lines.size(); ++i) {
    const QList<QByteArray> cols = lines[i].simplified().split(' ');
    if (cols.size() < 6) continue;
    names.insert(QString::fromLatin1(cols[0]));
    EXPECT_EQ(cols[cols.size() - 5], "yes") << lines[i].toStdString();  // embedded
  }
  for (const char* face : {"LiberationSans", "LiberationSansNarrow", "Carlito", "LiberationSerif"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(face))) << face;
}
