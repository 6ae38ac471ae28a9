// The program's windows on a Russian desk, run by the executable's own assembly in this process
// (offscreen, answers scripted): a window run on the demo's sample project starts without a
// message and shows the specification's type from the catalogue, also in ru_RU.UTF-8; no window
// or box names another spreadsheet application, and a question's buttons are Qt's Russian ones.

#include "app/tests/ProgramRun.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "app/tests/InProcessRun.h"
#include "frame/Forms.h"
#include "frame/Main.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/SpreadsheetHost.h"
#include "frame/Startup.h"
#include "frame/WindowServices.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ToolkitTexts.h"
#include "specification/tools/SampleProject.h"
#include "windows/controls/Control.h"
#include "windows/title/TitleForm.h"
#include "windows/title/frmTitle1.h"

using namespace Qt::StringLiterals;

namespace {

class DeskWindows : public ostrim_test::ProgramRun {
 protected:
  DeskWindows() : ProgramRun(u"desk-windows"_s, ostrim_test::Stdin::Null) {}

  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    m_run = std::make_unique<ostrim_test::InProcessRun>(m_folder);
    messages = m_run->messages;
    made = sample_project::MakeSampleProject(m_root.path() + u"/sample"_s, false);
  }
  void TearDown() override {
    frame::ClearRun();
    m_run.reset();
  }

  // A window run on the sample workbook, `sheet` active: the spreadsheet window shown, then Main
  // without a switch, which shows the title-block window.
  void StartWindowRun(const QString& sheet = sample_project::SpecificationSheet()) {
    frame::ClearRun();
    frame::ReleaseInstanceLock();
    frame::Spreadsheet().Open({{made.workbook}, sheet, {}}, true);
    frame::Spreadsheet().ShowWindow();
    ASSERT_EQ(frame::Main(QString()), frame::kExitOk);
    ASSERT_TRUE(frame::Title().IsLoaded());
  }
  frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }

  platform::ui::ScriptedMessageService* messages = nullptr;
  sample_project::Made made;

 private:
  std::unique_ptr<ostrim_test::InProcessRun> m_run;
};

// Start-up reads the catalogues of the database (the line-break positions of the document types
// and of the masks are numbers read from texts), and the title block takes a document's type from
// the catalogue by its code: the list of elements (code ПЭ3) shows its type; the specification,
// whose designation has no code, shows none.
TEST_F(DeskWindows, AWindowRunStartsWithoutAMessageAndShowsTheTypeFromTheCatalogue) {
  const struct {
    QString sheet, type;
  } cases[] = {{sample_project::SpecificationSheet(), QString()},
               {sample_project::ListOfElementsSheet(), u"Перечень элементов"_s}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet.toStdString());
    messages->clear();
    StartWindowRun(c.sheet);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(u'|').toStdString();
    EXPECT_EQ(Title().Controls(u"txtOboz"_s).text(), c.sheet);
    EXPECT_EQ(Title().Controls(u"txtTdoc"_s).text(), c.type);
    frame::UnloadAllForms();
  }
}

// The same on a Russian desk, whatever locale the suite runs in.
TEST(DeskWindowsInLocale, AWindowRunUnderRuRuStartsWithoutAMessage) {
  const testsupport::LocaleRun run = testsupport::runInLocale(
      u"ru_RU.UTF-8"_s, u"DeskWindows.AWindowRunStartsWithoutAMessageAndShowsTheTypeFromTheCatalogue"_s);
  ASSERT_TRUE(run.available) << "the C library has no locale ru_RU.UTF-8";
  EXPECT_TRUE(run.passed) << run.output.toStdString();
}

TEST_F(DeskWindows, NoWindowNamesMicrosoftExcelAndAQuestionAnswersInRussian) {
  platform::ui::installRussianToolkitTexts();  // as the program does at its start
  QStringList titles;
  const auto collect = [&titles] {
    for (const QWidget* w : QApplication::topLevelWidgets())
      if (!w->windowTitle().isEmpty()) titles << w->objectName() + u": "_s + w->windowTitle();
  };

  // The spreadsheet window and the title-block window, whose caption names the application.
  StartWindowRun();
  const QString workbookName = QFileInfo(made.workbook).fileName();
  EXPECT_TRUE(Title().form()->windowTitle().endsWith(u"   Острим - ["_s + workbookName + u']'))
      << Title().form()->windowTitle().toStdString();
  collect();
  // The picker.
  frame::Picker().Form();
  collect();
  // The settings dialog, looked at while it is shown.
  auto dialogs = std::make_unique<platform::ui::ScriptedDialogService>();
  platform::ui::ScriptedDialogService* scripted = dialogs.get();
  scripted->respond(u"frmOptions"_s, [&](QDialog&) { collect(); });
  auto previousDialogs = platform::ui::setDialogService(std::move(dialogs));
  Title().tbSp_ButtonClick(u"sett"_s);
  EXPECT_EQ(scripted->shown(), QStringList{u"frmOptions"_s});
  platform::ui::setDialogService(std::move(previousDialogs));

  // The spreadsheet window's question before a changed workbook closes, in the window form of
  // the message box: looked at, then cancelled.
  QStringList buttons;
  auto previousMessages =
      platform::ui::setMessageService(std::make_unique<platform::ui::WindowMessageService>());
  frame::Spreadsheet().Application()->activeSheet()->range(u"B2"_s).setValue(xl::Value(1.0));
  // Looked for until it is there: the box comes once what waited before it is done.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll.stop();
    collect();
    for (const QAbstractButton* b : box->buttons()) buttons << b->text();
    box->button(QMessageBox::Cancel)->click();
  });
  poll.start(10);
  frame::Spreadsheet().Window()->findChild<QAction*>(u"actionCloseWorkbook"_s)->trigger();
  platform::ui::setMessageService(std::move(previousMessages));

  ASSERT_FALSE(titles.isEmpty());
  for (const QString& t : titles)
    EXPECT_FALSE(t.contains(u"Microsoft"_s) || t.contains(u"Excel"_s)) << t.toStdString();
  const QString all = titles.join(u'|');
  for (const char* window : {"frmTitle1", "frmDB", "frmOptions"})
    EXPECT_TRUE(all.contains(QString::fromLatin1(window) + u": "_s)) << window << " in " << all.toStdString();
  EXPECT_TRUE(all.contains(u": Острим"_s)) << all.toStdString();  // the question's caption
  buttons.sort();
  EXPECT_EQ(buttons, (QStringList{u"&Да"_s, u"&Нет"_s, u"Отмена"_s})) << buttons.join(u'|').toStdString();
  // Cancelled: the workbook stays open with its change.
  EXPECT_TRUE(frame::Spreadsheet().Application()->activeWorkbook());
}

}  // namespace
