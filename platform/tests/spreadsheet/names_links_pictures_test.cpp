// Defined names, hyperlinks and pictures.

#include <QDir>
#include <QFile>
#include <QImage>

#include "platform/core/Error.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "testsupport/TestSupport.h"

using namespace xl;
using xltest::Book;

// Checks what a sheet carries besides its cell values: defined names, hyperlinks and pictures.
// Names are added, looked up, replaced and deleted through the workbook's and the sheet's lists,
// and one test opens a file with a very long chain of them. Links are followed through the cells
// that hold them, and pictures through the cells they lie on as rows are inserted. The picture
// tests write their own image files into the sandbox folder first.
TEST(Names, WorkbookAndSheetLevelNamesWithReferencesAndTextConstants) {
  Book b;
  b.sheet.range(QStringLiteral("M31")).setValue(QStringLiteral("Название"));
  // The text has no leading equals sign, so it is stored as a constant although it looks like an
  // address. That is why refersToRange throws below.
  Name doc = b.sheet.names().add(QStringLiteral("DocName"), QStringLiteral("$M$31:$R$35"), false);
  EXPECT_EQ(doc.name(), QStringLiteral("Лист1!DocName"));
  EXPECT_EQ(doc.shortName(), QStringLiteral("DocName"));
  EXPECT_EQ(doc.refersTo(), QStringLiteral("=\"$M$31:$R$35\""));  // a text constant
  EXPECT_FALSE(doc.visible());
  EXPECT_THROW(doc.refersToRange(), platform::Error);
  Name total = b.book.names().add(QStringLiteral("Итог"), QStringLiteral("=Лист1!$M$31"));
  EXPECT_EQ(total.refersTo(), QStringLiteral("=Лист1!$M$31"));
  EXPECT_EQ(total.refersToRange().value(), Value("Название"));
  // The workbook's list counts the sheet-level name as well as its own; the sheet's list holds
  // only its own.
  EXPECT_EQ(b.book.names().count(), 2);
  EXPECT_EQ(b.sheet.names().count(), 1);
  // The workbook's list finds a sheet-level name by its full name; the sheet's by its own.
  EXPECT_TRUE(b.book.names().find(QStringLiteral("Лист1!docname")));
  // Names are matched without regard to case, here and in the lookup by full name above.
  EXPECT_TRUE(b.sheet.names().find(QStringLiteral("DOCNAME")));
  EXPECT_FALSE(b.book.names().find(QStringLiteral("Нет")));
  // Adding again replaces; deleting removes.
  b.sheet.names().add(QStringLiteral("DocName"), QStringLiteral("$M$32"), false);
  EXPECT_EQ(b.sheet.names().count(), 1);
  EXPECT_EQ(b.sheet.names().item(1).refersTo(), QStringLiteral("=\"$M$32\""));
  b.sheet.names().item(QStringLiteral("DocName")).deleteName();
  EXPECT_EQ(b.sheet.names().count(), 0);
  // A missing name makes item throw, while find answers with an empty result.
  EXPECT_THROW(b.sheet.names().item(QStringLiteral("DocName")), platform::Error);
}

TEST(Names, RefusesNamesThatAreNoNames) {
  Book b;
  // A1 and c12 read as cells in either case, R1C1 and R as row and column notation. The others are
  // empty, begin with a digit or contain a space.
  for (const char* bad : {"", "A1", "R1C1", "1abc", "a b", "R", "c12"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(b.book.names().add(QString::fromUtf8(bad), QStringLiteral("=1")), platform::Error);
  }
  EXPECT_NO_THROW(b.book.names().add(QStringLiteral("_x.y"), QStringLiteral("текст")));
}

TEST(Names, NamesOfADeletedSheetGoAndReferencesToItBreak) {
  Book b;
  Worksheet other = b.addSheet(QStringLiteral("другой"));
  other.names().add(QStringLiteral("Местное"), QStringLiteral("=другой!$A$1"));
  b.book.names().add(QStringLiteral("Общее"), QStringLiteral("=другой!$A$1"));
  // The name that belongs to the deleted sheet goes with it. The workbook-level name stays, but
  // its reference turns into #REF!.
  other.deleteSheet();
  EXPECT_EQ(b.book.names().count(), 1);
  EXPECT_TRUE(b.book.names().item(1).refersTo().contains(QStringLiteral("#REF!")));
}

// A file may bring names by the ten thousand, chained (x_0 = x_1+1, ..., the last one a cell):
// each is read once (a name repeated in its scope: the first one stays), none is evaluated, and the
// cell that names the chain keeps the value the file gives it.
TEST(Names, AChainOfTwentyThousandNamesIsReadOnceAndNotEvaluated) {
  constexpr int kNames = 20000;
  xltest::Folder folder;
  const QString plain = folder.file(QStringLiteral("простая.xlsx"));
  {
    // The library writes a small valid file first; only the names and one cell are then patched
    // into its parts.
    Book b;
    b.sheet.range(QStringLiteral("A1")).setValue(1);
    b.book.saveAs(plain);
  }
  // Evaluated, the chain would add 1 twenty thousand times to the 1 in A1. So x_0 would be 20001,
  // the same value the patched cell B1 carries.
  QByteArray names = "<definedNames>";
  for (int i = 0; i < kNames; ++i)
    names += "<definedName name=\"x_" + QByteArray::number(i) + "\">x_" + QByteArray::number(i + 1) +
             "+1</definedName>";
  names += "<definedName name=\"x_" + QByteArray::number(kNames) + "\">'Лист1'!$A$1</definedName>";
  names += "<definedName name=\"X_7\">'Лист1'!$A$1</definedName></definedNames>";  // x_7 again
  const QString path = folder.file(QStringLiteral("имена.xlsx"));
  xltest::rewriteZip(
      plain, path, [&](const QString& part, const QByteArray& data) -> std::optional<QByteArray> {
        // The part arrives as a const reference, so a copy is edited. The names go right after the
        // sheets, where the workbook part's element order expects them.
        if (part == u"xl/workbook.xml") return QByteArray(data).replace("</sheets>", "</sheets>" + names);
        if (part == u"xl/worksheets/sheet1.xml")
          return QByteArray(data).replace("</row>", "<c r=\"B1\"><f>x_0</f><v>20001</v></c></row>");
        return data;
      });
  Application app;
  const Workbook book = app.openWorkbook(path);
  // The file lists 20002 names, and the repeated X_7 is not counted.
  ASSERT_EQ(book.names().count(), kNames + 1);
  EXPECT_EQ(book.names().item(1).name(), QStringLiteral("x_0"));
  // Items count from 1 in file order, so item 8 is x_7. It still refers to x_8+1, not to the cell
  // given by the later X_7.
  EXPECT_EQ(book.names().item(8).refersTo(), QStringLiteral("=x_8+1"));
  EXPECT_EQ(book.names().item(kNames + 1).refersTo(), QStringLiteral("=Лист1!$A$1"));
  EXPECT_EQ(book.sheets(1).range(QStringLiteral("B1")).value(), Value(20001));
  // The repeated name is dropped without leaving a note for the user.
  EXPECT_TRUE(book.openingNotes().isEmpty());
}

TEST(Hyperlinks, InternalAndExternalLinksWithTheirText) {
  Book b;
  Hyperlinks links = b.sheet.hyperlinks();
  Range h1 = b.sheet.range(QStringLiteral("H1:H2"));
  h1.merge();
  Hyperlink list =
      links.add(h1, QString(), QStringLiteral("'список'!A1"), QString(), QStringLiteral("список"));
  EXPECT_EQ(list.subAddress(), QStringLiteral("'список'!A1"));
  // The link was given for the merged pair H1:H2, but it belongs to the top left cell alone.
  EXPECT_EQ(list.range().address(false, false), QStringLiteral("H1"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("H1")).value(), Value("список"));
  // A link takes the link look.
  EXPECT_EQ(b.sheet.range(QStringLiteral("H1")).font().underline(), XlUnderlineStyle::Single);
  EXPECT_EQ(b.sheet.range(QStringLiteral("H1")).font().themeColor(),
            static_cast<int>(XlThemeColor::Hyperlink));
  // No text is given and the cell is empty, so the address itself becomes the cell's value.
  links.add(b.sheet.range(QStringLiteral("B1")), QStringLiteral("..\\Проект\\книга.xlsx"),
            QStringLiteral("'список'!A1"));
  EXPECT_EQ(links.count(), 2);
  // The link in B1 was added second but comes first: the list follows the position of the cells,
  // not the order of adding.
  EXPECT_EQ(links.item(1).address(), QStringLiteral("..\\Проект\\книга.xlsx"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B1")).value(), Value("..\\Проект\\книга.xlsx"));
  // One link per cell: adding again replaces.
  links.add(b.sheet.range(QStringLiteral("B1")), QString(), QStringLiteral("'дерево'!A1"), QString(),
            QStringLiteral("дерево"));
  EXPECT_EQ(links.count(), 2);
  EXPECT_EQ(links.item(1).subAddress(), QStringLiteral("'дерево'!A1"));
  // A range lists only the links inside it: B1 counts here, H1 does not.
  EXPECT_EQ(b.sheet.range(QStringLiteral("A1:C3")).hyperlinks().count(), 1);
  links.item(1).deleteLink();
  EXPECT_EQ(links.count(), 1);
  // Clearing a cell takes its link along with its value.
  b.sheet.range(QStringLiteral("H1")).clear();
  EXPECT_EQ(links.count(), 0);
}

namespace {
// Writes a plain red image of w by h pixels into the sandbox folder and returns its path. A failed
// save is reported with EXPECT_TRUE because the ASSERT macros cannot be used in a function that
// returns a value.
QString writeImage(const QString& name, const char* format, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::red);
  const QString path = QDir(testsupport::sandboxDir()).filePath(name);
  EXPECT_TRUE(img.save(path, format));
  return path;
}
}  // namespace

TEST(Pictures, PlacedFromFilesNamedAndMovedWithTheirCells) {
  Book b;
  for (int c = 1; c <= 26; ++c) b.sheet.columns(c).setColumnWidth(2);
  b.sheet.rows(QStringLiteral("1:40")).setRowHeight(15);
  const QString png = writeImage(QStringLiteral("logo.png"), "PNG", 80, 40);
  Shapes shapes = b.sheet.shapes();
  Range block = b.sheet.range(QStringLiteral("S33:Z35"));
  // The block is three rows of 15 points, so the inset is 0.04 * 45 = 1.8 points on each side.
  const double inset = 0.04 * block.height();
  Shape logo = shapes.addPicture(png, false, true, block.left() + inset, block.top() + inset,
                                 block.width() - 2 * inset, block.height() - 2 * inset);
  logo.setName(QStringLiteral("LOGO"));
  EXPECT_EQ(shapes.count(), 1);
  EXPECT_NEAR(logo.top(), block.top() + inset, 1e-9);
  EXPECT_NEAR(logo.left(), block.left() + inset, 1e-9);
  EXPECT_NEAR(logo.height(), 45 - 2 * 1.8, 1e-9);
  EXPECT_EQ(logo.topLeftCell().address(false, false), QStringLiteral("S33"));
  // Shapes are found without regard to case, and the name keeps the case it was given.
  EXPECT_EQ(shapes.find(QStringLiteral("logo"))->name(), QStringLiteral("LOGO"));
  // Two rows go in above the picture, which moves with its cells from S33 to S35.
  b.sheet.rows(QStringLiteral("1:2")).insert();
  EXPECT_EQ(logo.topLeftCell().address(false, false), QStringLiteral("S35"));
  EXPECT_NEAR(logo.top(), block.top() + inset, 1e-9);  // the block moved down with it
  // Own size with -1; the other formats.
  const QString jpg = writeImage(QStringLiteral("a.jpg"), "JPEG", 96, 48);
  const QString bmp = writeImage(QStringLiteral("a.bmp"), "BMP", 10, 10);
  // Qt writes no GIF: a one-pixel GIF89a by hand.
  const QString gif = QDir(testsupport::sandboxDir()).filePath(QStringLiteral("a.gif"));
  QFile g(gif);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write(QByteArray::fromHex(
      "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b"));
  g.close();
  Shape own = shapes.addPicture(jpg, false, true, 0, 0, -1, -1);
  // With -1 the picture takes its own size. At 96 pixels per inch, 96 by 48 pixels make 72 by 36
  // points, and the single pixel of the GIF below makes 0.75.
  EXPECT_EQ(own.width(), 72);
  EXPECT_EQ(own.height(), 36);
  shapes.addPicture(bmp, false, true, 0, 0, 10, 10);
  EXPECT_EQ(shapes.addPicture(gif, false, true, 0, 0, -1, -1).width(), 0.75);
  // The name has to be read before the deletion, since the handle of a deleted shape throws.
  const QString ownName = own.name();
  own.deleteShape();
  EXPECT_FALSE(shapes.find(ownName));
  EXPECT_THROW(own.name(), platform::Error);
  shapes.item(QStringLiteral("LOGO")).deleteShape();
  EXPECT_FALSE(shapes.find(QStringLiteral("LOGO")));
}

TEST(Pictures, MissingOrUnreadableFilesFail) {
  Book b;
  // The file is called .png but holds plain text, so the extension alone must not be enough to
  // accept it.
  const QString text = QDir(testsupport::sandboxDir()).filePath(QStringLiteral("not-a-picture.png"));
  QFile f(text);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("hello");
  f.close();
  Shapes shapes = b.sheet.shapes();
  EXPECT_THROW(shapes.addPicture(QStringLiteral("/no/such/logo.png"), false, true, 0, 0, 10, 10),
               platform::Error);
  EXPECT_THROW(shapes.addPicture(text, false, true, 0, 0, 10, 10), platform::Error);
  // With the two flags the other way round an unreadable file is refused just the same.
  EXPECT_THROW(shapes.addPicture(text, true, false, 0, 0, 10, 10), platform::Error);
  // The failed calls must not leave a half-made shape behind.
  EXPECT_EQ(shapes.count(), 0);
}
