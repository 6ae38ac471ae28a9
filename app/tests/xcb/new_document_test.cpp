// A new document on a desk, before its first input: rows and a section heading typed on its sheet,
// the picker opened and closed, the designation typed again. The document stays one document with
// what was typed in the window and on the sheet; the question about the rows below the heading
// comes once, with "Нет" the button Enter presses. Both for a saved workbook without a document and
// for the workbook the program makes when it starts without one, saved under a name by the user.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "app/tests/xcb/DeskRun.h"
#include "platform/system/System.h"
#include "windows/picker/PickerForm.h"
#include "windows/picker/frmDB.h"
#include "windows/title/frmTitle1.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

const QString kDesignation = u"АБВГ.301261.001"_s;
// The columns of a specification's data-entry layout.
constexpr int kOboz = 4, kNaim = 5;

// What the run showed and left, read while it runs.
struct Seen {
  int documentSheets = -1;
  QString designation;                       // the window's designation after the picker
  QStringList rows;                          // the typed rows after the picker
  bool headingTyped = false;                 // "Документация" underlined and centred once typed
  bool headingFormatted = false;             // and still after the picker
  int documentation = 0, standardParts = 0;  // the rows of the two headings
  QStringList questions;                     // the boxes of the retyped designation
  bool noByDefault = true;                   // each of them with "Нет" the button Enter presses
  QStringList rowsAfterNo;
  bool headingAfterNo = false;  // "Документация" still a formatted heading
};

// Answers every message box that comes with Enter, noting its text and whether Enter meant "Нет".
class BoxesAnsweredWithEnter {
 public:
  BoxesAnsweredWithEnter(QStringList& texts, bool& noByDefault) {
    QObject::connect(&m_timer, &QTimer::timeout, [&texts, &noByDefault] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      texts << box->text();
      noByDefault =
          noByDefault && static_cast<QAbstractButton*>(box->defaultButton()) == box->button(QMessageBox::No);
      QTest::keyClick(box, Qt::Key_Return);
    });
    m_timer.start(30);
  }

 private:
  QTimer m_timer;
};

class NewDocument : public DeskRun {
 protected:
  static frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }
  static xl::Worksheet Sheet() { return frame::gExcel->activeWorkbook()->activeSheet().value(); }
  static QString Text(const xl::Worksheet& ws, int row, int column) {
    return ws.cells(row, column).text().value_or(QString());
  }
  // The rows of the name column that hold a text, as "row:designation|name".
  static QStringList Rows(const xl::Worksheet& ws) {
    QStringList rows;
    for (int r = 2; r <= 40; ++r)
      if (!Text(ws, r, kNaim).isEmpty())
        rows << u"%1:%2|%3"_s.arg(r).arg(Text(ws, r, kOboz), Text(ws, r, kNaim));
    return rows;
  }
  static int RowOf(const xl::Worksheet& ws, const QString& name) {
    for (int r = 2; r <= 40; ++r)
      if (Text(ws, r, kNaim) == name) return r;
    return 0;
  }
  // A cell formatted as a section heading.
  static bool Heading(const xl::Range& cell) {
    return cell.font().underline() == xl::XlUnderlineStyle::Single &&
           cell.horizontalAlignment() == xl::XlHAlign::Center;
  }
  // Keys typed into a field of the title-block window.
  static void TypeInto(const QString& field, const QString& text, bool replace) {
    auto* edit = TitleWindow()->findChild<QWidget*>(field);
    ASSERT_TRUE(edit) << field.toStdString();
    edit->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(edit); line && replace) line->selectAll();
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  // A click on a cell of the grid, then its text typed and entered.
  static void TypeInCell(int row, int column, const QString& text) {
    xl::view::SheetView* view = SheetWindow()->view();
    ASSERT_TRUE(Activate(SheetWindow()));
    const QRect cell = view->cellRect(row, column);
    ASSERT_FALSE(cell.isEmpty()) << row << ',' << column;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    TypeText(SheetWindow(), text);
  }

  // The new document of the window: its designation typed, then on its sheet a section heading
  // and two rows; the picker opened from the toolbar, a heading placed by it, closed; then the
  // designation typed again, letter by letter.
  static void TypePickRetype(Seen& seen) {
    ASSERT_TRUE(QTest::qWaitFor([] { return Title().DocNew(); }, 10000));
    TypeInto(u"txtOboz"_s, kDesignation, true);
    ASSERT_EQ(Sheet().name(), kDesignation);
    TypeInCell(3, kNaim, u"Документация"_s);
    TypeInCell(5, kOboz, u"АБВГ.301261.001СБ"_s);
    TypeInCell(5, kNaim, u"Сборочный чертеж"_s);
    TypeInCell(6, kOboz, u"АБВГ.301261.001Э3"_s);
    TypeInCell(6, kNaim, u"Схема электрическая"_s);
    seen.headingTyped = Heading(Sheet().cells(3, kNaim));

    ASSERT_TRUE(Activate(TitleWindow()));
    Action(TitleWindow(), u"db"_s)->trigger();
    ASSERT_TRUE(Shown(PickerWindow()));
    auto& picker = static_cast<frmDB&>(frame::Picker());
    QTreeWidget& tree = picker.form()->tree();
    const QList<QTreeWidgetItem*> node =
        tree.findItems(u"Стандартные изделия"_s, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(node.size(), 1);
    tree.scrollToItem(node.first());
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(node.first()).center());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return picker.Controls(u"cmdSectName"_s).text().contains(u"Стандартные"_s); }, 5000));
    auto* heading =
        qobject_cast<QAbstractButton*>(picker.form()->binder().widget(picker.Controls(u"cmdSectName"_s)));
    ASSERT_TRUE(heading);
    heading->click();
    PickerWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return !PickerWindow(); }, 10000));
    // Back: the title-block window, docked as the compact panel.
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
          return TitleWindow() && TitleWindow()->isVisible() && TitleWindow()->windowHandle()->isExposed();
        },
        10000));
    XSettle();

    const xl::Workbook book = *frame::gExcel->activeWorkbook();
    seen.documentSheets = 0;
    for (int i = 1; i <= book.sheetsCount(); ++i) {
      const QString name = book.sheets(i).name();
      if (name != u"список"_s && name != u"дерево"_s) ++seen.documentSheets;
    }
    seen.designation = Title().Controls(u"txtOboz"_s).text();
    const xl::Worksheet ws = Sheet();
    seen.documentation = RowOf(ws, u"Документация"_s);
    seen.standardParts = RowOf(ws, u"Стандартные изделия"_s);
    if (seen.documentation > 0) seen.headingFormatted = Heading(ws.cells(seen.documentation, kNaim));
    seen.rows = Rows(ws);

    // The designation typed again on the sheet that holds rows: one letter, then five more.
    const BoxesAnsweredWithEnter answering(seen.questions, seen.noByDefault);
    TypeInto(u"txtOboz"_s, u"А"_s, true);
    TypeInto(u"txtOboz"_s, u"БВГ.3"_s, false);
    // A question asked after the keys (posted) is answered in the settling.
    XSettle();
    seen.rowsAfterNo = Rows(Sheet());
    if (const int row = RowOf(Sheet(), u"Документация"_s))
      seen.headingAfterNo = Heading(Sheet().cells(row, kNaim));
  }

  static void Expect(const Seen& seen) {
    EXPECT_EQ(seen.documentSheets, 1);
    EXPECT_EQ(seen.designation, kDesignation);
    EXPECT_TRUE(seen.headingTyped);
    EXPECT_TRUE(seen.headingFormatted);
    EXPECT_EQ(seen.documentation, 3);
    EXPECT_GT(seen.standardParts, 6) << "the picker's heading before the documentation";
    const QStringList typed{u"3:|Документация"_s, u"5:АБВГ.301261.001СБ|Сборочный чертеж"_s,
                            u"6:АБВГ.301261.001Э3|Схема электрическая"_s};
    EXPECT_EQ(seen.rows.mid(0, 3), typed);
    EXPECT_EQ(seen.questions.size(), 1) << seen.questions.join(u" | "_s).toStdString();
    EXPECT_TRUE(seen.noByDefault);
    EXPECT_EQ(seen.rowsAfterNo, seen.rows);
    EXPECT_TRUE(seen.headingAfterNo);
  }
};

TEST_F(NewDocument, ASavedWorkbookWithoutADocumentKeepsTheNewDocumentAcrossThePicker) {
  xl::Application maker;
  const QString path = maker.addWorkbook().saveAs(m_root.path() + u"/проект.xlsx"_s);
  Seen seen;
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    TypePickRetype(seen);
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  Expect(seen);
}

TEST_F(NewDocument, TheWorkbookMadeInTheRunKeepsTheNewDocumentAcrossThePicker) {
  const QString path = m_root.path() + u"/новый проект.xlsx"_s;
  const platform::system::Pickers pickers = platform::system::setPickers(
      {nullptr, nullptr, [path](const QString&, const QString&, const QString&) { return path; }});
  QStringList starting;
  // The new document of the start asks for the workbook to be saved first.
  const OnNextModal saveFirst([&](QWidget& w) {
    starting << qobject_cast<QMessageBox*>(&w)->text();
    Press(w, QMessageBox::Ok);
  });
  Seen seen;
  const int code = Run({}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    ASSERT_TRUE(Choose(SheetWindow(), u"actionSaveAs"_s));
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_TRUE(Activate(TitleWindow()));
    Action(TitleWindow(), u"new"_s)->trigger();
    TypePickRetype(seen);
    CloseWithoutSaving();
  });
  platform::system::setPickers(pickers);
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_EQ(starting, QStringList{u"Для продолжения сохраните один раз файл для спецификаций"_s});
  Expect(seen);
}

}  // namespace
