// Apply's follow-ups in a run: the heading of an open specification A in the chosen language and
// the approval note's line breaks in the database, through the dialog's own targets.

#include <QDialog>
#include <QImage>

#include "frame/Settings.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "specification/FormCommands.h"
#include "testsupport/CellTexts.h"
#include "windows/options/frmOptions.h"
#include "windows/tests/TitleDocumentFixture.h"

namespace optionstest {
namespace {

using namespace Qt::StringLiterals;

// Drives the settings dialog on a real title document and checks what Apply leaves behind it: the
// settings, the specification's cells, the database and the title-block window. A test puts its
// starting values in with Store and ReadSettings, records or types changes in a dialog built on
// the title window, and calls cmdApply_Click. The dialog and the rest of the program meet in the
// shared frame objects, so a test sets the current sheet or takes the database away there before
// Apply. The texts collected in m_messages show whether Apply said anything.
class OptionsRunTargets : public titletest::TitleDocumentFixture {
 protected:
  // Applies `change` made in a dialog of the run; true when Apply went through.
  bool ApplyInDialog(const std::function<void(frmOptions&)>& change) {
    // The dialog lives for this one call, so a second call starts from a new dialog and whatever
    // the test checks afterwards has outlived the first.
    frmOptions options(title.get());
    change(options);
    return options.cmdApply_Click();
  }
  // Two rows and seven columns from the top left cell, where the captions stand.
  static QStringList Heading(const xl::Worksheet& ws) { return testsupport::CellTexts(ws, 1, 1, 2, 7); }
};

TEST_F(OptionsRunTargets, TheLanguageOfTheHeadingReachesOnlyASpecificationAInDataEntry) {
  Store(u"LanguageSpec"_s, u"0"_s);
  ReadSettings();
  const auto english = [](frmOptions& o) { o.Record(frame::settings.LanguageSpec, u"1"_s); };

  // The document class's worksheet is the specification in data entry: its heading turns English.
  const xl::Worksheet spec = Specification();
  // Apply finds the specification through this current sheet; with none set, as further down, the
  // same worksheet keeps its heading.
  frame::gOstrim->CurrentSheet(spec);
  const QStringList russian = Heading(spec);
  ASSERT_TRUE(russian.join(u' ').contains(u"Обозначение"_s));
  ASSERT_TRUE(ApplyInDialog(english));
  // Joined into one text so that the checks don't depend on which cell holds which caption.
  const QString heading = Heading(spec).join(u' ');
  for (const QString& caption : {u"Designation"_s, u"Name"_s, u"Quant"_s, u"Remark"_s})
    EXPECT_TRUE(heading.contains(caption)) << heading.toStdString();
  EXPECT_FALSE(heading.contains(u"Обозначение"_s));

  // Back to Russian with no worksheet: nothing changes and nothing is said.
  frame::gOstrim->CurrentSheet(std::nullopt);
  // The heading is English by now, so an equal heading after Apply shows that the worksheet was
  // left alone although the setting went back to "0".
  const QStringList before = Heading(spec);
  ASSERT_TRUE(ApplyInDialog([](frmOptions& o) { o.Record(frame::settings.LanguageSpec, u"0"_s); }));
  EXPECT_EQ(Heading(spec), before);

  // A formed specification keeps every cell.
  std::optional<xl::Worksheet> toForm = spec;
  toForm->activate();
  ASSERT_TRUE(CommunOstrimAndMcad::StartForm(toForm, nullptr))
      << m_messages->texts().join(u'|').toStdString();
  // Fetched again after forming, since the cells compared below must be those of the formed
  // worksheet.
  const xl::Worksheet afterForming = Specification();
  const xl::Range used = afterForming.usedRange();
  // The block ends one row below the used range: with row 1 and 30 rows it reads 31, so a text
  // added just under the table would show too.
  const QStringList cells = testsupport::CellTexts(afterForming, 1, 1, used.row() + used.rowsCount(), 44);
  frame::gOstrim->CurrentSheet(afterForming);
  ASSERT_TRUE(ApplyInDialog(english));
  EXPECT_EQ(testsupport::CellTexts(afterForming, 1, 1, used.row() + used.rowsCount(), 44), cells);
  // The choice itself is kept even though the formed worksheet didn't change.
  EXPECT_EQ(frame::settings.LanguageSpec, u"1"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

TEST_F(OptionsRunTargets, TheNotesBreaksAreLearnedAndItsBoxShowsTheNote) {
  MakeDatabase();
  const QString note = u"Размножать\r\nпо заявке"_s;
  frmOptions options(title.get());
  // Typed into the box and not recorded directly, so that the way from the control to the model is
  // tested as well.
  options(u"txtPageApprNote").setText(note);
  ASSERT_TRUE(options.model().Changed(frame::settings.PageApprovalNote));
  ASSERT_TRUE(options.cmdApply_Click());

  // The store holds the note on one line, a blank in place of the break, while the box goes on
  // showing two lines.
  EXPECT_EQ(frame::ReadStoreText(u"PageApprovalNote"_s), u"Размножать по заявке"_s);
  EXPECT_EQ(options(u"txtPageApprNote").text(), note);
  EXPECT_FALSE(options.model().AnyChanged());
  // The database gives the one-line note back with its break.
  EXPECT_EQ(frame::gDesiDocDB->StringWithBreak(u"Размножать по заявке"_s, u"SP_PRMA"_s), note);
  platform::db::Connection c;
  c.open(ProgramFolder() + u"/BAZA.sqlite"_s);
  platform::db::Recordset rs =
      c.openRecordset(u"SELECT SP_PRMA FROM MASKS WHERE SP_PRMA IS NOT NULL AND SP_PRMA <> ''"_s);
  EXPECT_FALSE(rs.eof());
  c.close();
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

TEST_F(OptionsRunTargets, TheChangedSheetValueAndTheLogosReachTheTitleBlockWindow) {
  Store(u"IzmlValue"_s, u"Зам."_s);
  Store(u"Logo9Add"_s, u"0"_s);
  ReadSettings();
  const QString logo = ProgramFolder() + u"/Разработчик.png"_s;
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  ASSERT_TRUE(picture.save(logo));
  title->Show();
  ASSERT_TRUE(title->Controls(u"imgLogo"_s, 9).picture().isNull());
  // Emptied beforehand, so the "Все" found in txtIzml later must come from Apply.
  title->Controls(u"txtIzme"_s).setText(u"1"_s);
  title->Controls(u"txtIzml"_s).setText(QString());
  ASSERT_TRUE(ApplyInDialog([&](frmOptions& o) {
    o.Record(frame::settings.IzmlValue, u"Все"_s);
    o.Record(frame::settings.Logo9Add, true);
    o.Record(frame::settings.Logo9Path, logo);
  }));
  EXPECT_EQ(title->Controls(u"txtIzml"_s).text(), u"Все"_s);
  EXPECT_FALSE(title->Controls(u"imgLogo"_s, 9).picture().isNull());
  EXPECT_FALSE(title->Controls(u"txtFirm"_s).visible());
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

TEST_F(OptionsRunTargets, WithoutADatabaseObjectTheNoteIsStoredAndTheAlignmentApplied) {
  frame::gDesiDocDB.reset();
  frmOptions options(title.get());
  options(u"txtPageApprNote").setText(u"Только\r\nдля справок"_s);
  options.Record(frame::settings.VerticalAlignment, u"2"_s);
  ASSERT_TRUE(options.cmdApply_Click());
  // Exactly one message, and Apply still returns true: the missing database object doesn't stop
  // the note or the alignment.
  EXPECT_EQ(m_messages->texts(), QStringList{windows::options::kDatabaseNotAvailable});
  EXPECT_EQ(frame::settings.PageApprovalNote, u"Только для справок"_s);
  EXPECT_EQ(frame::gOstrim->VerticAlign(), 2);
  EXPECT_FALSE(options.model().AnyChanged());
}

}  // namespace
}  // namespace optionstest
