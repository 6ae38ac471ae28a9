// The settings dialog on the screen (offscreen): opening, its pages and the page kept, the Apply
// and OK buttons, every way of closing, and its picture.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "frame/Messages.h"
#include "frame/Settings.h"
#include "platform/ui/ScopeGuards.h"
#include "windows/controls/ControlSet.h"
#include "windows/tests/OptionsFixture.h"

namespace optionstest {
namespace {

// Opens the settings dialog through the title-block window's menu and drives it as a user would,
// with checks both while it is up and after it has gone. Open registers a responder, triggers the
// menu action and returns when the command is over; the test's own steps run inside that call, so
// what they change is seen by the checks after it. ApplyAndOkEnabled, Click and PageShown read or
// work the widgets, while the form's model tells which settings differ from the shared ones.
// Failing writes are simulated by a hook on the settings store.
class OptionsDialog : public OptionsFixture {
 protected:
  // Opens the dialog by the title-block window's "&Параметры..."; `act` works in it while it is
  // shown, as the user would. Returns whether it was shown. `m_raisedAtClose` notes the modal flag
  // as the dialog closed (the command lowers it once the dialog is gone).
  bool Open(const std::function<void(frmOptions&, QDialog&)>& act) {
    bool shown = false;
    m_raisedAtClose = false;
    m_dialogs->respond(u"frmOptions"_s, [&](QDialog& dialog) {
      shown = true;
      // Connected before act runs, because act may close the dialog itself.
      QObject::connect(&dialog, &QDialog::finished, [this] { m_raisedAtClose = frame::gModalClosed; });
      frmOptions* options = frmOptions::Of(dialog);
      ASSERT_TRUE(options);
      act(*options, dialog);
    });
    // A test may open the dialog several times; the window is shown just for the first of them.
    if (!title->IsLoaded()) title->Show();
    title->form()->findChild<QAction*>(u"mnuSettOpt"_s)->trigger();
    return shown;
  }

  bool m_raisedAtClose = false;

  template <typename T>
  static T* W(QDialog& dialog, const QString& name) {
    return dialog.findChild<T*>(name);
  }
  static bool ApplyAndOkEnabled(QDialog& dialog, bool enabled) {
    return W<QPushButton>(dialog, u"cmdApply"_s)->isEnabled() == enabled &&
           W<QPushButton>(dialog, u"cmdOK"_s)->isEnabled() == enabled;
  }
  static void Click(QDialog& dialog, const QString& name) {
    QWidget* w = W<QWidget>(dialog, name);
    ASSERT_TRUE(w) << name.toStdString();
    // A point near the left edge lands on a check box's indicator; the middle of a wide box could
    // lie beyond its text, where a click does not toggle it.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
  }
  // The page shown: the tab chosen and the one frame in place and enabled.
  static int PageShown(frmOptions& options) {
    int shown = 0;
    for (int page = 0; page < 4; ++page) {
      // A page in place sits at 240, 540 and is enabled, and the others must be parked at -20000
      // and disabled. With the frame of index 2 in place the result is 3; a second frame in place
      // turns it into -1, and so does a frame in any other state.
      const windows::Control& frame = options(u"fraOptions", page);
      if (frame.left() == 240 && frame.top() == 540 && frame.enabled())
        shown = shown ? -1 : page + 1;
      else if (frame.left() != -20000 || frame.enabled())
        return -1;
    }
    // The frames must also agree with the form's own idea of the chosen tab.
    return shown == options.SelectedTab() ? shown : -1;
  }
};

TEST_F(OptionsDialog, OpensWithItsCaptionAndFourPagesAndNothingToApply) {
  Store(u"AddLR"_s, u"0"_s);
  // With the sheet off a ruled sheet is recorded as off at any box's click.
  Store(u"LinedLR"_s, u"0"_s);
  ReadSettings();
  // Taken after the stored values are set, so that any later difference comes from the dialog.
  const QByteArray before = SettingsBytes();
  ASSERT_TRUE(Open([&](frmOptions& options, QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), Commun::CaptionWithTitle(u"Параметры"_s));
    auto* tabs = W<QTabWidget>(dialog, u"tsOptions"_s);
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 4);
    const QStringList captions{u"О&формление"_s, u"&ОН"_s, u"&Сп"_s, u"П&Э"_s};
    const QStringList tips{u"Оформление"_s, u"Основная надпись"_s, u"Спецификация"_s,
                           u"Перечень элементов"_s};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(tabs->tabText(i), captions[i]);
      EXPECT_EQ(tabs->tabToolTip(i), tips[i]);
    }
    EXPECT_EQ(PageShown(options), 1);
    EXPECT_TRUE(ApplyAndOkEnabled(dialog, false));
    EXPECT_FALSE(options.bLoading());
    EXPECT_EQ(options.FormOwner(), title->form());
    EXPECT_FALSE(platform::ui::WaitCursor::shown());
    EXPECT_EQ(dialog.property("Tag").toString(), u"frmTitle1"_s);

    // Apply with nothing changed writes nothing and leaves both buttons off.
    EXPECT_TRUE(options.cmdApply_Click());
    EXPECT_EQ(SettingsBytes(), before);
    EXPECT_TRUE(ApplyAndOkEnabled(dialog, false));

    // A box ticked enables both buttons; ticked back, neither.
    Click(dialog, u"chkBox(4)"_s);
    EXPECT_TRUE(options.model().Changed(frame::settings.AddLR));
    EXPECT_TRUE(ApplyAndOkEnabled(dialog, true));
    Click(dialog, u"chkBox(4)"_s);
    EXPECT_TRUE(ApplyAndOkEnabled(dialog, false));

    // Ticked a third time so that the picture shows both buttons enabled, and so that the dialog
    // closes with a change not applied: the settings file must still equal the first reading.
    Click(dialog, u"chkBox(4)"_s);
    const QString path = testsupport::binDir() + u"/../screenshots/options-dialog.png"_s;
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(dialog.grab().save(path));
  }));
  EXPECT_TRUE(m_raisedAtClose);
  // The window's command consumed it: the next activation reads the document.
  EXPECT_FALSE(frame::gModalClosed);
  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_TRUE(m_messages->texts().isEmpty());
  EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(OptionsDialog, ThePageShownIsKeptAtOnceAndOpenedNextTime) {
  const QString tabKey = u"LastTabOptionsSelecteted"_s;
  Unstore(tabKey);
  ASSERT_TRUE(Open([&](frmOptions& options, QDialog& dialog) {
    EXPECT_EQ(PageShown(options), 1);
    // Tab indexes start at 0 and stored pages at 1, so index 2 is page 3. It is in the store
    // before the dialog closes and does not count as a change to apply.
    W<QTabWidget>(dialog, u"tsOptions"_s)->setCurrentIndex(2);
    EXPECT_EQ(PageShown(options), 3);
    EXPECT_EQ(frame::ReadStoreText(tabKey), u"3"_s);
    EXPECT_TRUE(ApplyAndOkEnabled(dialog, false));
    Click(dialog, u"cmdCancel"_s);
  }));

  // Pages outside 1 to 4, an empty value and a missing key all open the first page, and the
  // unusable value stays in the store as it was.
  struct Case {
    const char* stored;  // nullptr: no key
    int page;
  } cases[] = {{"3", 3}, {"4", 4}, {"9", 1}, {"0", 1}, {"", 1}, {nullptr, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    if (c.stored)
      Store(tabKey, QString::fromUtf8(c.stored));
    else
      Unstore(tabKey);
    const QByteArray before = SettingsBytes();
    EXPECT_TRUE(Open([&](frmOptions& options, QDialog& dialog) {
      EXPECT_EQ(PageShown(options), c.page);
      EXPECT_EQ(W<QTabWidget>(dialog, u"tsOptions"_s)->currentIndex(), c.page - 1);
    }));
    // Opening and closing without a switch writes nothing.
    EXPECT_EQ(SettingsBytes(), before);
  }
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(OptionsDialog, APageTheStoreCannotKeepIsShownAllTheSame) {
  Store(u"LastTabOptionsSelecteted"_s, u"1"_s);
  ASSERT_TRUE(Open([&](frmOptions& options, QDialog& dialog) {
    // Every write fails while the tab is switched, and the hook is taken away before the dialog
    // closes.
    platform::settings::setWriteFault([](const QString&) { return true; });
    W<QTabWidget>(dialog, u"tsOptions"_s)->setCurrentIndex(3);
    platform::settings::setWriteFault({});
    EXPECT_EQ(PageShown(options), 4);
  }));
  EXPECT_EQ(frame::ReadStoreText(u"LastTabOptionsSelecteted"_s), u"1"_s);
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(OptionsDialog, AStoredPageThatIsNoNumberIsSaidOnceAndTheDialogStillOpens) {
  // Text that is no number brings a message, unlike the empty value, which opens page 1 quietly.
  Store(u"LastTabOptionsSelecteted"_s, u"abc"_s);
  ASSERT_TRUE(Open([&](frmOptions& options, QDialog& dialog) {
    ASSERT_EQ(m_messages->texts().size(), 1);
    EXPECT_TRUE(m_messages->texts().first().startsWith(u"frmOption_Load:\r\n\r\n"_s))
        << m_messages->texts().first().toStdString();
    EXPECT_GT(m_messages->texts().first().size(), QStringLiteral("frmOption_Load:\r\n\r\n").size());
    // The load must be finished in spite of the message, with the loading flag down and nothing
    // flagged as changed.
    EXPECT_FALSE(options.bLoading());
    EXPECT_FALSE(options.model().AnyChanged());
    EXPECT_TRUE(ApplyAndOkEnabled(dialog, false));
    EXPECT_EQ(dialog.windowTitle(), Commun::CaptionWithTitle(u"Параметры"_s));
    EXPECT_TRUE(dialog.isVisible());
    // The dialog works: a change still enables both buttons.
    Click(dialog, u"chkBox(4)"_s);
    EXPECT_TRUE(ApplyAndOkEnabled(dialog, true));
  }));
  EXPECT_EQ(m_messages->texts().size(), 1);
}

TEST_F(OptionsDialog, EveryWayOfClosingRaisesTheModalFlagAndTheNextOpeningStartsUnchanged) {
  Store(u"AddLR"_s, u"0"_s);
  ReadSettings();
  struct Case {
    const char* way;
    std::function<void(QDialog&)> close;
    bool applied;
  } cases[] = {
      {"Закрыть", [](QDialog& d) { Click(d, u"cmdCancel"_s); }, false},
      {"Esc",
       [](QDialog& d) {
         // The key click needs an active window; the check box does not use Esc, so it passes on
         // to the dialog, which closes.
         d.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
         QTest::keyClick(W<QWidget>(d, u"chkBox(4)"_s), Qt::Key_Escape);
       },
       false},
      {"close box", [](QDialog& d) { d.close(); }, false},
      {"OK", [](QDialog& d) { Click(d, u"cmdOK"_s); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    frame::gModalClosed = false;
    bool stillShown = true;
    ASSERT_TRUE(Open([&](frmOptions&, QDialog& dialog) {
      Click(dialog, u"chkBox(4)"_s);
      c.close(dialog);
      // Read inside the call, since the dialog is gone once Open returns.
      stillShown = dialog.isVisible();
    }));
    EXPECT_FALSE(stillShown);
    EXPECT_TRUE(m_raisedAtClose);
    EXPECT_FALSE(frame::gModalClosed);
    // The box was ticked in each case, yet OK alone carries it into the settings and the store.
    EXPECT_EQ(frame::settings.AddLR, c.applied);
    EXPECT_EQ(frame::ReadStoreText(u"AddLR"_s), c.applied ? u"1"_s : u"0"_s);
    EXPECT_TRUE(Open([&](frmOptions& options, QDialog& dialog) {
      EXPECT_FALSE(options.model().AnyChanged());
      EXPECT_TRUE(ApplyAndOkEnabled(dialog, false));
      EXPECT_EQ(W<QCheckBox>(dialog, u"chkBox(4)"_s)->isChecked(), c.applied);
    }));
    // Back to off for the next case, as OK has left the setting on.
    Store(u"AddLR"_s, u"0"_s);
    ReadSettings();
  }
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(OptionsDialog, ApplyThatStopsLeavesTheDialogOpenWithItsFlags) {
  ASSERT_TRUE(Open([&](frmOptions& options, QDialog& dialog) {
    Click(dialog, u"chkBox(4)"_s);
    options.Record(frame::settings.FirmCode, u"АБВГ"_s);
    // AddLR comes before FirmCode in Apply's order, so it is written and its flag lowered before
    // the failure; FirmCode keeps its flag, and so both buttons stay enabled.
    platform::settings::setWriteFault([](const QString& key) { return key == u"FirmCode"_s; });
    Click(dialog, u"cmdOK"_s);
    platform::settings::setWriteFault({});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(frame::gModalClosed);
    EXPECT_FALSE(options.model().Changed(frame::settings.AddLR));
    EXPECT_TRUE(options.model().Changed(frame::settings.FirmCode));
    EXPECT_TRUE(ApplyAndOkEnabled(dialog, true));
    ASSERT_EQ(m_messages->texts().size(), 1);
    EXPECT_TRUE(m_messages->texts().first().startsWith(u"cmdApply_Click: "_s));

    // Apply again, the store writing: everything applied, both buttons off, the dialog open.
    Click(dialog, u"cmdApply"_s);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(options.model().AnyChanged());
    EXPECT_TRUE(ApplyAndOkEnabled(dialog, false));
    EXPECT_EQ(frame::settings.FirmCode, u"АБВГ"_s);
  }));
}

}  // namespace
}  // namespace optionstest
