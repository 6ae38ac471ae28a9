// Forming, disbanding and renumbering when the spreadsheet engine fails an edit halfway through
// their work (the engine's fault hook, platform/spreadsheet/EditFaults.h): each command shows one
// message and answers false, and leaves the program and the application as it found them: the
// program's events on again, the application's alerts, screen updating, events, calculation and
// the rest of bulk mode (status bar, animations, error checking, the wait cursor) as they were.

#include <QDir>
#include <QGuiApplication>

#include "attributes/clsAttDoc.h"
#include "frame/RunObjects.h"
#include "platform/spreadsheet/EditFaults.h"
#include "specification/FormCommands.h"
#include "specification/RowCommands.h"
#include "specification/Specification.h"
#include "specification/tests/CommandRunFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

// What the commands must leave as they found it.
struct ApplicationState {
  bool alerts, screen, events, statusBar, animations, errorChecking;
  xl::XlCalculation calculation;
  xl::XlMousePointer cursor;
  bool eventsOff;
  bool operator==(const ApplicationState&) const = default;
};

ApplicationState StateOf(const xl::Application& app) {
  return {app.displayAlerts(),    app.screenUpdating(),   app.enableEvents(),
          app.displayStatusBar(), app.enableAnimations(), app.backgroundErrorChecking(),
          app.calculation(),      app.cursor(),           frame::gEventsOff};
}

struct Command {
  const char* name;
  bool formed;  // works on a formed document (else on one in its data-entry layout)
  bool (*run)();
};

const Command kCommands[] = {
    {"StartForm", false, [] { return CommunOstrimAndMcad::StartForm(nullptr); }},
    {"Disband", true, [] { return CommunOstrimAndMcad::Disband(); }},
    {"RenumberItems", false, [] { return CommunOstrimAndMcad::RenumberItems(); }},
};

class EditFaults : public CommandRunFixture {
 protected:
  EditFaults() : CommandRunFixture(u"editfaults"_s) {}
  void SetUp() override {
    CommandRunFixture::SetUp();
    if (HasFatalFailure()) return;
    frame::settings.LinesIntWeight = u"1"_s;
    frame::settings.LinesExtWeight = u"2"_s;
    frame::gSpecification = std::make_shared<clsSpecification>();
  }
  void TearDown() override {
    xl::failEdit(0);
    CommandRunFixture::TearDown();
  }

  // A new workbook, saved, with a specification of variant A that runs over two sheets: a
  // section of parts with their positions to be numbered; formed when `formed`. It is the active
  // worksheet, and the run's current one is left to be found.
  xl::Worksheet Spec(bool formed) {
    book = app.addWorkbook();
    frame::gActiveSheet.reset();
    const xl::Worksheet ws = NewDocument(kSpecA);
    Lay(ws, 2, {H(u"Детали"_s), E()});
    for (int i = 1; i <= 40; ++i)
      Lay(ws, 3 + i,
          {R(u"А4"_s, u"АБВГ.741124.%1"_s.arg(i, 3, 10, QChar(u'0')), u"Деталь %1"_s.arg(i), u"1"_s)});
    // Its row on the list sheet as the program makes it, with every column forming reads.
    app.setDisplayAlerts(false);
    book.sheets(u"список"_s).deleteSheet();
    app.setDisplayAlerts(true);
    bool events = false;
    EXPECT_TRUE(ostrim.FindSPISOK(book, u"Arial"_s, false, events).has_value());
    clsAttDoc ad;
    ad.aObozFirst(kSheetName);
    ad.aNaimFirst(u"Блок питания"_s);
    ad.aTdoc(u"Спецификация"_s);
    std::optional<xl::Worksheet> sheet = ws;
    ostrim.AttribsToSPIS(sheet, ad, u"Arial"_s, false);
    book.saveAs(dir.path() + u"/проект-%1.xlsx"_s.arg(++m_books));
    ws.activate();
    if (formed) {
      EXPECT_TRUE(CommunOstrimAndMcad::StartForm(nullptr));
      frame::gActiveSheet.reset();
    }
    messages->clear();
    return ws;
  }

 private:
  int m_books = 0;
};

// The edit that fails is chosen at points spread over all the command makes. Some edits lie in
// steps the command goes on without (a format it tries, a cell it tidies): there it answers true
// and says nothing. Every other one ends it with one message and false (forming goes on past a
// step that said it failed, and still answers false); and whichever it is, the application's state and bulk
// mode are as they were.
TEST_F(EditFaults, ACommandFailedHalfwaySaysSoOnceAndRestoresTheApplication) {
  constexpr int kPoints = 12;
  for (const Command& c : kCommands) {
    SCOPED_TRACE(c.name);
    // The edits the command makes when nothing fails.
    Spec(c.formed);
    xl::failEdit(0);
    ASSERT_TRUE(c.run()) << messages->texts().join(u'|').toStdString();
    const qint64 edits = xl::editsCounted();
    ASSERT_GT(edits, kPoints);

    int failedHalfway = 0;
    for (int k = 0; k < kPoints; ++k) {
      const qint64 n = 1 + k * (edits - 1) / (kPoints - 1);
      SCOPED_TRACE(testing::Message() << "edit " << n << " of " << edits);
      Spec(c.formed);
      app.setDisplayAlerts(false);  // a state of the user's, which must stay
      const ApplicationState before = StateOf(app);
      xl::failEdit(n);
      const bool answer = c.run();
      xl::failEdit(0);
      const QStringList shown = messages->texts();
      if (!answer)
        EXPECT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
      else
        EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
      if (!answer && n > 1 && n < edits) ++failedHalfway;
      EXPECT_TRUE(StateOf(app) == before);
      EXPECT_FALSE(frame::gEventsOff);
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
      app.setDisplayAlerts(true);
    }
    EXPECT_GT(failedHalfway, 0);
  }
}

}  // namespace
