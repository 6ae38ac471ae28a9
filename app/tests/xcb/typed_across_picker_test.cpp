// What was typed into an entered document's title block and not yet entered survives the round
// trip through the database picker (F11, then its «Закрыть»): the window shows it again, marked
// changed, and Ввод writes it; the round trip ends with the picker's close, after which the
// document's tab reads its row. Through the X server: the click into the field, the keys, F11,
// the sheets' tabs, the picker's button, Ctrl+I.

#include "app/tests/xcb/XUser.h"
#include "specification/tools/SampleProject.h"
#include "windows/title/frmTitle1.h"

namespace typed_across_picker {

using namespace desk;
using namespace Qt::StringLiterals;

frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }

bool AtRest() {
  return QTest::qWaitFor(
      [] {
        return Title().IsLoaded() && TitleWindow() && TitleWindow()->isVisible() &&
               !Title().vars().bActivating;
      },
      30000);
}

// A cell of the document's «список» row, by its column's heading.
QString ListCell(const QString& designation, const QString& heading) {
  const std::optional<xl::Worksheet> list = frame::gExcel->activeWorkbook()->findSheet(u"список"_s);
  if (!list) return u"no list"_s;
  int oboz = 0, column = 0;
  for (int c = 1; c <= 80; ++c) {
    const QString h = list->cells(1, c).text().value_or(QString());
    if (h == u"Обозначение") oboz = c;
    if (h == heading) column = c;
  }
  for (int r = 2; r <= 40; ++r)
    if (list->cells(r, oboz).text().value_or(QString()) == designation)
      return list->cells(r, column).text().value_or(QString());
  return u"no row"_s;
}

class TypedAcrossPicker : public DeskRun {
 protected:
  // The signature field Утв. typed over with "Petrov", its floating list closed with Enter; what
  // it read before.
  static QString TypeSignature() {
    const QString read = Title().Controls(u"txtAppr"_s).text();
    EXPECT_TRUE(XClickAt(TitleWidget(u"txtAppr"_s)));
    Rest(200);
    EXPECT_TRUE(SendKeys(u"ctrl+a"_s));
    EXPECT_TRUE(SendText(u"Petrov"_s));
    EXPECT_TRUE(SendKeys(u"Return"_s));
    Rest();
    return read;
  }
  static bool OpenPicker() {
    return SendActivate(TitleWindow()) && SendKeys(u"F11"_s) &&
           QTest::qWaitFor([] { return PickerWindow() && Shown(PickerWindow(), 100); }, 60000);
  }
  static bool ClosePicker() {
    Rest(500);
    return PickerWindow() && XClickAt(PickerWindow()->findChild<QWidget*>(u"cmdClose"_s)) &&
           QTest::qWaitFor([] { return !PickerWindow(); }, 60000);
  }
};

TEST_F(TypedAcrossPicker, ASignatureTypedIntoAnEnteredDocumentSurvivesThePickerAndIsEntered) {
  const sample_project::Made made = sample_project::MakeSampleProject(m_root.path() + u"/образец"_s, false);
  const QString spec = sample_project::SpecificationSheet();
  QString typed, shownAgain, entered, read;
  bool changedMark = false;
  const int code = Run({made.workbook}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(AtRest());
    Rest();
    read = TypeSignature();
    typed = Title().Controls(u"txtAppr"_s).text();
    // The picker (F11) and its «Закрыть».
    ASSERT_TRUE(OpenPicker());
    ASSERT_TRUE(ClosePicker());
    ASSERT_TRUE(AtRest());
    Rest();
    shownAgain = Title().Controls(u"txtAppr"_s).text();
    changedMark = Title().Controls(u"txtAppr"_s).backColor() != Title().Controls(u"txtDesi"_s).backColor();
    // Ввод.
    ASSERT_TRUE(SendActivate(TitleWindow()));
    ASSERT_TRUE(SendKeys(u"ctrl+i"_s));
    // The command runs whole once the program takes the keys.
    Rest(1000);
    ASSERT_TRUE(QTest::qWaitFor([] { return !Title().vars().inputRunning; }, 60000));
    entered = ListCell(spec, u"Утв"_s);
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  ASSERT_NE(read, u"Petrov"_s);
  EXPECT_EQ(typed, u"Petrov"_s);
  EXPECT_EQ(shownAgain, u"Petrov"_s) << "after the picker the window read " << shownAgain.toStdString();
  EXPECT_TRUE(changedMark) << "the field shown again is not marked changed";
  EXPECT_EQ(entered, u"Petrov"_s);
}

// The tree's tab clicked while the picker stands (the window goes with its sheet), then the
// document's tab: before the picker's close the window shows what was typed again; after it, the
// round trip is over and the window reads the document's row, as after any other sheet shown.
TEST_F(TypedAcrossPicker, AfterThePickerClosedOnAnotherSheetTheDocumentsTabReadsItsRow) {
  const struct Case {
    const char* name;
    bool closedOnTheTree;  // the picker closed before the document's tab is clicked
    bool typedShown;       // the window on the document shows what was typed
  } cases[] = {
      {"back on the document while the picker stands", false, true},
      {"the picker closed on the tree, then the document", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const sample_project::Made made =
        sample_project::MakeSampleProject(m_root.path() + u"/образец "_s + QString::number(&c - cases), false);
    const QString spec = sample_project::SpecificationSheet();
    QString read, shown;
    const int code = Run({made.workbook}, [&] {
      ASSERT_TRUE(Shown(SheetWindow()));
      ASSERT_TRUE(AtRest());
      Rest();
      read = TypeSignature();
      ASSERT_EQ(Title().Controls(u"txtAppr"_s).text(), u"Petrov"_s);
      ASSERT_TRUE(OpenPicker());
      ASSERT_TRUE(XClickTab(u"дерево"_s));
      Rest();
      if (c.closedOnTheTree) {
        ASSERT_TRUE(ClosePicker());
      }
      ASSERT_TRUE(XClickTab(spec));
      ASSERT_TRUE(AtRest());
      if (!c.closedOnTheTree) {
        ASSERT_TRUE(ClosePicker());
      }
      ASSERT_TRUE(AtRest());
      Rest();
      shown = Title().Controls(u"txtAppr"_s).text();
      CloseWithoutSaving();
    });
    EXPECT_EQ(code, frame::kExitOk);
    ASSERT_NE(read, u"Petrov"_s);
    EXPECT_EQ(shown, c.typedShown ? u"Petrov"_s : read) << "the window on the document after the picker";
  }
}

}  // namespace typed_across_picker
