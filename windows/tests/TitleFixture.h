#pragma once
// The fixture of the title-block window's tests: a program folder and a settings store of their
// own with the settings read from it, scripted message boxes and dialogs, the run's objects the
// window uses (attribute record, helper object, document class), a folder standing for the
// drive "X:", and a stand-in spreadsheet window to dock to. Each test gets a fresh window object.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/DocumentServices.h"
#include "frame/Func.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/SpreadsheetHost.h"
#include "frame/tests/ProgramFixture.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DialogService.h"
#include "testsupport/TestSupport.h"
#include "windows/binding/Binder.h"
#include "windows/title/TitleForm.h"
#include "windows/title/frmTitle1.h"

namespace titletest {

// The spreadsheet window of the run: a plain window at a place of the test's.
class WindowHost : public frame::SpreadsheetHost {
 public:
  QWidget* Window() override { return window; }
  QWidget* window = nullptr;
};

// The document class of the run as the workbook event sink uses it: the page-boundary marks.
class MarksOfRun : public frame::DocumentClass {
 public:
  bool PageSpliterUpdate(const xl::Worksheet& ws, bool carry, qint32& pages, qint32& sod,
                         const QStringList& typesOnDemand) override {
    return frame::gOstrim && frame::gOstrim->PageSpliterUpdate(ws, carry, pages, sod, typesOnDemand);
  }
  bool PageSpliterDelete(const xl::Worksheet& ws) override {
    qint32 column = 0;
    return frame::gOstrim && frame::gOstrim->PageSpliterDelete(ws, column, 0);
  }
};

class Assembly : public frame::RunAssembly {
 public:
  frame::SpreadsheetHost* Spreadsheet() override { return &host; }
  frame::TitleWindow* Title() override { return title; }
  frame::DocumentClass* Documents() override { return &documents; }
  WindowHost host;
  MarksOfRun documents;
  frame::TitleWindow* title = nullptr;
};

class TitleFixture : public frametest::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ASSERT_TRUE(m_driveX.isValid());
    m_previousAssembly = frame::SetRunAssembly(m_assembly);
    auto dialogs = std::make_unique<platform::ui::ScriptedDialogService>();
    m_dialogs = dialogs.get();
    m_previousDialogs = platform::ui::setDialogService(std::move(dialogs));
    frame::ClearRun();
    frame::gAttDoc = std::make_shared<clsAttDoc>();
    frame::gFunc = std::make_shared<clsFunc>();
    frame::gOstrim = std::make_shared<clsOstrim>();
    frame::gDbFileName = QStringLiteral("BAZA.sqlite");
    frame::gDbFullName = m_program.path() + QStringLiteral("/BAZA.sqlite");
    Store(QStringLiteral("DriveXFolder"), m_driveX.path());
    ReadSettings();
    title = std::make_unique<frmTitle1>();
    m_assembly->title = title.get();
  }
  void TearDown() override {
    title.reset();
    m_assembly->title = nullptr;
    m_assembly->host.window = nullptr;
    frame::ClearRun();
    platform::ui::setDialogService(std::move(m_previousDialogs));
    frame::SetRunAssembly(std::move(m_previousAssembly));
    ProgramFixture::TearDown();
  }

  // A key of the store (read again by ReadSettings).
  static void Store(const QString& key, const QString& value) { frame::WriteStoreText(key, value); }
  static void Unstore(const QString& key) {
    platform::settings::remove(frame::SettingsApplication(), frame::SettingsSection(), key);
  }
  static void ReadSettings() {
    frame::ResetSettings();
    Commun::GetSettingReg();
  }
  // The settings file's bytes.
  static QByteArray SettingsBytes() {
    QFile f(platform::settings::filePath(frame::SettingsApplication()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // The drive "X:" of the fixed paths.
  QString DriveX() const { return m_driveX.path(); }

  windows::Control& C(const QString& name, int index = -1) const { return title->Controls(name, index); }
  windows::title::TitleForm& Form() const { return *title->form(); }
  windows::Binder& Binder() const { return Form().binder(); }
  template <typename T>
  T* W(const QString& objectName) const {
    return Form().findChild<T*>(objectName);
  }
  // Twips of the window's screen.
  double Twips(int pixels) const { return pixels * Binder().twipsPerPixel(); }

  // A stand-in spreadsheet window at a place in pixels, placed and framed by the window manager
  // before the test goes on, as the run's own is.
  QWidget& SpreadsheetWindow(const QRect& geometry) {
    m_spreadsheet = std::make_unique<QWidget>();
    m_spreadsheet->setGeometry(geometry);
    m_spreadsheet->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_spreadsheet.get()));
    m_assembly->host.window = m_spreadsheet.get();
    return *m_spreadsheet;
  }

  // Writes the window's (or another widget's) picture into the build folder's screenshots;
  // returns its path.
  QString Screenshot(const QString& name) const { return Screenshot(Form(), name); }
  static QString Screenshot(QWidget& widget, const QString& name) {
    const QString folder = testsupport::binDir() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name + QStringLiteral(".png");
    widget.grab().save(path);
    return path;
  }

  std::unique_ptr<frmTitle1> title;
  platform::ui::ScriptedDialogService* m_dialogs = nullptr;

 private:
  QTemporaryDir m_driveX;
  std::shared_ptr<Assembly> m_assembly = std::make_shared<Assembly>();
  std::shared_ptr<frame::RunAssembly> m_previousAssembly;
  std::unique_ptr<platform::ui::DialogService> m_previousDialogs;
  std::unique_ptr<QWidget> m_spreadsheet;
};

}  // namespace titletest
