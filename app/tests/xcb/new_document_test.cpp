// A new document on a desk, before its first input: rows and a section heading typed on its sheet,
// the picker opened and closed, the designation typed again. The document stays one document with
// what was typed in the window and on the sheet; the question about the rows below the heading
// comes once, with "Нет" the button Enter presses. Both for a saved workbook without a document and
// for the workbook the program makes when it starts without one, saved under a name by the user.
// And at a typist's pace, the keys sent through the X server without waiting for the program: Ctrl+N
// right after rows typed on a sheet, the designation typed at once, takes the new document's blank
// every time; a designation retyped in one run of keys asks once, and every key is in its field.

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

#include "app/tests/xcb/DeskRun.h"
#include "documents/DocumentState.h"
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

// Keys sent through the X server to the window that has the keyboard, without waiting for the
// program (it takes them afterwards, in their order, as from a typist who does not look up).
void Send(const QStringList& arguments) { ASSERT_TRUE(XTool(u"xdotool"_s, arguments)); }

TEST_F(NewDocument, CtrlNRightAfterRowsTypedTakesTheDesignationTypedAtOnce) {
  const QString path = ostrim_test::MakeRegisterWorkbook(m_root.path() + u"/проект.xlsx"_s,
                                                         u"ABVG.301261.001"_s, DocumentState::SPA_EDIT, 3);
  ASSERT_FALSE(path.isEmpty());
  QStringList failures;
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    for (int run = 1; run <= 3; ++run) {
      SCOPED_TRACE(run);
      const QString designation = u"ABVG.301261.%1"_s.arg(100 + run);
      const QString before = Sheet().name();
      // Rows typed into the sheet on screen, then Ctrl+N in the title-block window and the
      // designation: all sent before the program takes the first of them.
      ASSERT_TRUE(Activate(SheetWindow()));
      frame::gExcel->activeWorkbook()->activeSheet()->range(u"D20"_s).select();
      Send({u"type"_s, u"--delay"_s, u"10"_s, u"ROW%1\tNAME%1"_s.arg(run)});
      Send({u"key"_s, u"Return"_s});
      Send({u"windowactivate"_s, u"--sync"_s, QString::number(TitleWindow()->winId())});
      Send({u"key"_s, u"ctrl+n"_s});
      Send({u"type"_s, u"--delay"_s, u"10"_s, designation});
      const bool taken = QTest::qWaitFor(
          [&] {
            return Title().IsLoaded() && Title().DocNew() && !Title().vars().bActivating &&
                   Title().Controls(u"txtOboz"_s).text() == designation && Sheet().name() == designation &&
                   frame::gOstrim->StateOfDocument(Sheet()) == DocumentState::SPA_EDIT;
          },
          30000);
      XSettle();
      if (!taken)
        failures << u"run %1: window %2, sheet %3"_s.arg(run).arg(Title().Controls(u"txtOboz"_s).text(),
                                                                  Sheet().name());
      // The sheet left before Ctrl+N kept its name and took the typed rows.
      const std::optional<xl::Worksheet> left = frame::gExcel->activeWorkbook()->findSheet(before);
      if (!left || left->range(u"D20"_s).text() != u"ROW%1"_s.arg(run) ||
          left->range(u"E20"_s).text() != u"NAME%1"_s.arg(run))
        failures << u"run %1: the rows did not land on %2"_s.arg(run).arg(before);
    }
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_TRUE(failures.isEmpty()) << failures.join(u"\n"_s).toStdString();
}

TEST_F(NewDocument, ADesignationRetypedInOneRunOfKeysAsksOnceAndKeepsEveryKey) {
  xl::Application maker;
  const QString path = maker.addWorkbook().saveAs(m_root.path() + u"/проект.xlsx"_s);
  const QString retyped = u"ABVG.301261.007"_s;
  QStringList questions;
  bool noByDefault = true;
  QString field, sheet;
  QStringList rowsBefore, rowsAfter;
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    ASSERT_TRUE(QTest::qWaitFor([] { return Title().DocNew(); }, 10000));
    TypeInto(u"txtOboz"_s, u"ABVG.301261.001"_s, true);
    TypeInCell(5, kOboz, u"ABVG.301261.001SB"_s);
    TypeInCell(5, kNaim, u"Сборочный чертеж"_s);
    rowsBefore = Rows(Sheet());
    // The designation selected whole and typed anew, the keys sent at once.
    ASSERT_TRUE(Activate(TitleWindow()));
    auto* edit = TitleWindow()->findChild<QLineEdit*>(u"txtOboz"_s);
    ASSERT_TRUE(edit);
    edit->setFocus();
    edit->selectAll();
    XSettle();
    {
      const BoxesAnsweredWithEnter answering(questions, noByDefault);
      Send({u"type"_s, u"--delay"_s, u"10"_s, retyped});
      QTest::qWaitFor([&] { return Title().Controls(u"txtOboz"_s).text() == retyped; }, 30000);
      XSettle();
      QTest::qWait(300);
    }
    field = Title().Controls(u"txtOboz"_s).text();
    sheet = Sheet().name();
    rowsAfter = Rows(Sheet());
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_EQ(questions.size(), 1) << questions.join(u" | "_s).toStdString();
  EXPECT_TRUE(noByDefault);
  EXPECT_EQ(field, retyped);
  EXPECT_EQ(sheet, retyped);
  EXPECT_EQ(rowsAfter.join(u" | "_s).toStdString(), rowsBefore.join(u" | "_s).toStdString());
}

}  // namespace
