// Ctrl+N in the title-block window over the sample's formed list of elements, right after a row
// typed into that sheet: the window shows the new document on the screen, not the list of elements
// it showed before (its designation, name and signatures), whether the designation comes at once
// or after a rest. All input goes through the X server; what the window shows is what the X server
// shows of it, pixel for pixel against what its controls hold.

#include <QScreen>

#include "app/tests/xcb/XUser.h"
#include "documents/DocumentState.h"
#include "specification/tools/SampleProject.h"
#include "windows/title/frmTitle1.h"

namespace new_after_formed {

using namespace desk;
using namespace Qt::StringLiterals;

frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }
xl::Worksheet Sheet() { return frame::gExcel->activeWorkbook()->activeSheet().value(); }

// The window at rest on a document: loaded, shown, its activation over, its designation `oboz`.
bool ShowsDesignation(const QString& oboz) {
  return QTest::qWaitFor(
      [&] {
        return Title().IsLoaded() && TitleWindow() && TitleWindow()->isVisible() &&
               !Title().vars().bActivating && Title().Controls(u"txtOboz"_s).text() == oboz;
      },
      60000);
}

// The share of a control's pixels on the screen (what the X server shows of it) that differ from
// what its window paints there now (its neighbours over it included): 0 when the screen shows what
// the window holds.
double StaleShare(QWidget* control) {
  if (!control || !control->isVisible()) return 1;
  QWidget* window = control->window();
  const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
  const QPoint at = window->mapToGlobal(area.topLeft());
  const QImage shown = control->screen()
                           ->grabWindow(0, at.x(), at.y(), area.width(), area.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  const QImage painted = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != painted.size()) return 1;
  qint64 differ = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x)
      if (shown.pixel(x, y) != painted.pixel(x, y)) ++differ;
  return double(differ) / double(shown.width() * shown.height());
}

class NewAfterFormed : public DeskRun {};

TEST_F(NewAfterFormed, TheWindowShowsTheNewDocumentWhateverWasTypedOrFormedBefore) {
  const sample_project::Made made = sample_project::MakeSampleProject(m_root.path() + u"/образец"_s, false);
  const QString spec = sample_project::SpecificationSheet();
  const QString list = sample_project::ListOfElementsSheet();
  constexpr int kRuns = 10;
  QStringList failures;
  int stale = 0;
  const int code = Run(
      {made.workbook},
      [&] {
        ASSERT_TRUE(Shown(SheetWindow()));
        ASSERT_TRUE(ShowsDesignation(spec));
        // A caret that does not blink: the screen and the control's own painting show it alike.
        QApplication::setCursorFlashTime(0);
        ASSERT_TRUE(XClickTab(list));
        ASSERT_TRUE(ShowsDesignation(list));
        ASSERT_TRUE(SendActivate(TitleWindow()));
        ASSERT_TRUE(SendKeys(u"F2"_s));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
              const std::optional<xl::Worksheet> ws = frame::gExcel->activeWorkbook()->findSheet(list);
              return ws && DocumentState::IsFormed(frame::gOstrim->StateOfDocument(*ws)) &&
                     Title().IsLoaded() && !Title().vars().bActivating;
            },
            120000));
        Rest();
        for (int run = 1; run <= 2 * kRuns; ++run) {
          const bool rested = run > kRuns;
          SCOPED_TRACE(run);
          const QString designation = u"ABVG.301261.%1"_s.arg(100 + run);
          // The formed list of elements shown anew, the window read from it in its full size.
          ASSERT_TRUE(XClickTab(spec));
          ASSERT_TRUE(ShowsDesignation(spec));
          ASSERT_TRUE(XClickTab(list));
          ASSERT_TRUE(ShowsDesignation(list));
          Rest();
          // A row typed into the formed sheet and entered, then the title-block window, Ctrl+N and the
          // designation (at once, or after a rest of 1.5 s).
          xl::view::SheetView* view = SheetWindow()->view();
          ASSERT_TRUE(XClickAt(view->viewport(), view->cellRect(24, 3).center()));
          ASSERT_TRUE(SendText(u"R7\tRESISTOR"_s));
          ASSERT_TRUE(SendKeys(u"Return"_s));
          ASSERT_TRUE(SendActivate(TitleWindow()));
          ASSERT_TRUE(SendKeys(u"ctrl+n"_s));
          if (rested) QTest::qWait(1500);
          ASSERT_TRUE(SendText(designation));
          const bool taken = QTest::qWaitFor(
              [&] {
                return Title().IsLoaded() && Title().DocNew() && !Title().vars().bActivating &&
                       Title().Controls(u"txtOboz"_s).text() == designation && Sheet().name() == designation;
              },
              60000);
          Rest(500);
          if (!taken) {
            failures << u"run %1: the window holds %2 on %3"_s.arg(run).arg(
                Title().Controls(u"txtOboz"_s).text(), Sheet().name());
            continue;
          }
          // The designation, the name and the first signature as the screen shows them.
          QStringList unlike;
          for (const QString& field : {u"txtOboz"_s, u"txtNaim"_s, u"txtDesi"_s, u"txtChec"_s})
            if (const double share = StaleShare(TitleWidget(field)); share > 0.005)
              unlike << u"%1 %2%"_s.arg(field).arg(share * 100, 0, 'f', 1);
          if (!unlike.isEmpty()) {
            ++stale;
            failures << u"run %1 (%2): the screen shows other than the window holds: %3"_s.arg(run).arg(
                rested ? u"after a rest"_s : u"at once"_s, unlike.join(u", "_s));
          }
        }
        CloseWithoutSaving();
      },
      900000);
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_TRUE(failures.isEmpty()) << stale << " of " << 2 * kRuns << " showed the list of elements\n"
                                  << failures.join(u"\n"_s).toStdString();
}

}  // namespace new_after_formed
