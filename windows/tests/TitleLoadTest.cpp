// Loading and closing the title-block window: what a load shows and hides, the customer's index
// settings and their repair, the helper programs' menus, a load that writes no setting, the
// loaded flag around load and close, and a second load starting from the built controls while
// the window's variables stay.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>

#include "frame/EditionProfiles.h"
#include "frame/Forms.h"
#include "frame/vb/Color.h"
#include "windows/tests/TitleFixture.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleFixture;

class TitleLoad : public TitleFixture {
 protected:
  void ProgramFile(const QString& name) {
    QFile f(ProgramFolder() + u'/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
  }
  static void DeletePosted() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(TitleLoad, LoadsAsOneTable) {
  const QStringList hiddenAfterLoad{
      u"lblJob3"_s,  u"txtTcon"_s,      u"txtTcod"_s,   u"chkTcod"_s,     u"chkTcodPdf"_s, u"cmdTconClear"_s,
      u"txtIzme2"_s, u"txtIzml2"_s,     u"txtNdoc2"_s,  u"txtIzmd2"_s,    u"txtMate"_s,    u"lblMass"_s,
      u"txtMass"_s,  u"lblScal"_s,      u"txtScal"_s,   u"cboFloat"_s,    u"scrNumb"_s,    u"chkOD"_s,
      u"chkSpB"_s,   u"cboVarsCount"_s, u"lblLiteBG"_s, u"cmdTrueMass"_s, u"cmdTrueScal"_s};
  struct Case {
    const char* name;
    std::optional<QString> alignment;  // none: the key is not stored
    std::optional<QString> fontSize;
    bool quend015;
    QStringList programFiles;
    int ticked;           // the option button chosen
    float documentAlign;  // what the document class holds after the load
    QString height;       // the font-height list and the document class
    bool indexEnabled;
    bool eco, registrar;
  } cases[] = {
      {"3 is repaired to 1", u"3"_s, u"9"_s, false, {u"eco"_s}, 1, 1, u"18"_s, true, true, false},
      {"empty is repaired to 1", u""_s, u"20"_s, false, {u"Registrar"_s}, 1, 1, u"20"_s, true, false, true},
      {"missing keys", std::nullopt, std::nullopt, false, {}, 0, 0, u"18"_s, true, false, false},
      {"stored centre", u"2"_s, u"8"_s, false, {u"eco"_s, u"Registrar"_s}, 2, 2, u"8"_s, true, true, true},
      {"quend015 fixes 1 and 18", u"2"_s, u"12"_s, true, {}, 1, 1, u"18"_s, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString alignKey = frame::keptKey(frame::KeptKey::IcusAlignmentIndex);
    const QString sizeKey = frame::keptKey(frame::KeptKey::IcusFontSize);
    c.alignment ? Store(alignKey, *c.alignment) : Unstore(alignKey);
    c.fontSize ? Store(sizeKey, *c.fontSize) : Unstore(sizeKey);
    for (const QString& name : {u"eco"_s, u"Registrar"_s}) QFile::remove(ProgramFolder() + u'/' + name);
    for (const QString& name : c.programFiles) ProgramFile(name);
    if (c.quend015)
      Touch(u"quend015.txt"_s);
    else
      QFile::remove(ProgramFolder() + u"/quend015.txt"_s);
    Commun::TestEditionMarkers();
    ReadSettings();
    const QByteArray before = SettingsBytes();

    title = std::make_unique<frmTitle1>();
    title->Load();

    for (const QString& name : hiddenAfterLoad) {
      SCOPED_TRACE(name.toStdString());
      EXPECT_FALSE(C(name).visible());
      if (QWidget* w = W<QWidget>(name)) {
        EXPECT_TRUE(w->isHidden());
      }
    }
    EXPECT_FALSE(W<QAction>(u"preview"_s)->isVisible());
    EXPECT_FALSE(W<QAction>(u"forview"_s)->isVisible());
    EXPECT_EQ(C(u"disband"_s).pictureKey(), u"rollback"_s);

    EXPECT_EQ(C(u"optIcusAlign"_s, c.ticked).value(), 1);
    for (int i = 0; i <= 2; ++i)
      EXPECT_EQ(W<QAbstractButton>(u"optIcusAlign(%1)"_s.arg(i))->isChecked(), i == c.ticked);
    EXPECT_EQ(C(u"txtIcus"_s).alignment(), c.ticked);
    EXPECT_EQ(frame::gOstrim->IcusAlignIndex(), c.documentAlign);
    EXPECT_EQ(W<QComboBox>(u"cboIcusFontSize"_s)->currentText(), c.height);
    EXPECT_EQ(frame::gOstrim->IcusFontSize(), c.height);
    EXPECT_EQ(C(u"picIcusAlign"_s).enabled(), c.indexEnabled);
    EXPECT_EQ(W<QWidget>(u"optIcusAlign(1)"_s)->isEnabled(), c.indexEnabled);
    EXPECT_EQ(W<QWidget>(u"txtIcus"_s)->isEnabled(), c.indexEnabled);

    EXPECT_EQ(W<QAction>(u"mnuEco"_s)->isVisible(), c.eco);
    EXPECT_EQ(W<QAction>(u"mnuEco"_s)->text(), u"&ИИ"_s);
    EXPECT_EQ(W<QAction>(u"mnuRegistrar"_s)->isVisible(), c.registrar);
    // A separator's caption "-" is the control's, not a text the menu draws.
    EXPECT_EQ(C(u"mnuFileSepa0"_s).text(), u"-"_s);
    for (const QAction* a : Form().findChildren<QAction*>())
      if (a->isSeparator()) {
        EXPECT_TRUE(a->text().isEmpty()) << a->objectName().toStdString();
      }

    // Loading writes no setting.
    EXPECT_EQ(SettingsBytes(), before);
    title->Unload();
  }
}

TEST_F(TitleLoad, CaptionStatusPanelsAndBoxesFromTheSettings) {
  Store(u"RenewDesiDate"_s, u"2"_s);
  Store(u"DesdToPdf"_s, u"1"_s);
  Store(u"SaveFileTI"_s, u"0"_s);
  Store(u"RenewProject"_s, u"0"_s);
  ReadSettings();
  title->Load();
  EXPECT_EQ(Form().windowTitle(), u"Острим 2.05.31   Основная надпись"_s);
  EXPECT_EQ(C(u"sbStatus"_s, 3).text(), u"BAZA.sqlite"_s);
  EXPECT_EQ(W<QWidget>(u"sbStatus(3)"_s)->toolTip(), frame::gDbFullName);
  EXPECT_EQ(C(u"sbStatus"_s, 1).text(), QString());
  EXPECT_EQ(C(u"chkDesd"_s).value(), 2);
  EXPECT_EQ(C(u"chkDesdPdf"_s).value(), 1);
  EXPECT_EQ(C(u"chkIzmd"_s).value(), 0);
  EXPECT_EQ(C(u"chkSaveFile"_s).value(), 0);
  EXPECT_EQ(C(u"chkProj"_s).value(), 0);
  EXPECT_EQ(C(u"cmdMore"_s).text(), u">>"_s);
  EXPECT_EQ(C(u"fraTitle1"_s).height(), 4360);
  // The extra fields, in their order.
  QStringList extra;
  for (const windows::Control* c : title->vars().extraFields) extra << c->name();
  EXPECT_EQ(extra, (QStringList{u"txtInpo"_s, u"txtInpd"_s, u"txtInvz"_s, u"txtIndu"_s, u"txtIndd"_s,
                                u"txtSpra"_s, u"txtAtop"_s, u"txtAlit"_s, u"txtAdoc"_s, u"txtIcus"_s}));
  EXPECT_EQ(title->vars().textBuffer, QString(512, u' '));
  // The fields' tags follow the catalogue of attributes.
  EXPECT_EQ(C(u"txtOboz"_s).tag(), u"OBOZ"_s);
  EXPECT_EQ(C(u"txtFam7"_s).tag(), u"FAM7"_s);
  EXPECT_EQ(C(u"txtPage"_s).tag(), u"NODEF"_s);
  EXPECT_EQ(C(u"txtTdoc"_s).tag(), QString());
  EXPECT_EQ(C(u"lblAdju"_s).tag(), u"LBL"_s);
  int tagged = 0;
  for (const auto& c : title->controls()->all())
    if (c->attribute() && !c->tag().isEmpty() && c->tag() != u"NODEF" && c->tag() != u"LBL") ++tagged;
  EXPECT_EQ(tagged, 24);
  // The captions the input command restores.
  EXPECT_EQ(C(u"cmdInput"_s).tag(), u"&Ввод"_s);
  EXPECT_EQ(C(u"cmdInputAndPDF"_s).tag(), u"Ввод\r\n+ P&DF"_s);
  EXPECT_EQ(C(u"chkSaveFile"_s).tag(), u"Со&хранять по вводу"_s);
}

TEST_F(TitleLoad, LoadedFlagAroundLoadAndCloseAndASecondLoad) {
  EXPECT_FALSE(title->IsLoaded());
  title->Show();
  EXPECT_TRUE(title->IsLoaded());
  EXPECT_TRUE(frame::LoadedForms().contains(title->form()));

  // Esc presses the exit button, which closes the window.
  title->form()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(title->form()));
  QTest::keyClick(W<QLineEdit>(u"txtDesi"_s), Qt::Key_Escape);
  EXPECT_FALSE(title->IsLoaded());
  DeletePosted();
  EXPECT_FALSE(title->form());
  EXPECT_TRUE(frame::LoadedForms().isEmpty());

  // A second load builds the controls as the first did; the window's variables stay.
  title->Load();
  QStringList first;
  for (const auto& c : title->controls()->all()) first << c->objectName();
  C(u"txtDesi"_s).setText(u"Иванов"_s);
  C(u"chkSupp"_s).setVisible(false);
  C(u"lblJob1"_s).setForeColor(0);
  title->vars().employees = QStringList{u"Иванов"_s};
  // The document session too: a new document waiting for its input stays one.
  xl::Application app;
  const xl::Worksheet waitingOn = *app.addWorkbook().activeSheet();
  title->session().startNew(waitingOn);
  title->Unload();
  EXPECT_FALSE(title->IsLoaded());

  title->Load();
  EXPECT_TRUE(title->IsLoaded());
  QStringList second;
  for (const auto& c : title->controls()->all()) second << c->objectName();
  EXPECT_EQ(second, first);
  EXPECT_EQ(C(u"txtDesi"_s).text(), QString());
  EXPECT_EQ(W<QLineEdit>(u"txtDesi"_s)->text(), QString());
  EXPECT_TRUE(C(u"chkSupp"_s).visible());
  EXPECT_EQ(C(u"lblJob1"_s).foreColor(), vb::RGB(128, 128, 128));
  EXPECT_EQ(title->vars().employees, QStringList{u"Иванов"_s});
  // The new document still waits for its input; the fields, the load's own, are not its yet.
  EXPECT_TRUE(title->session().pendingOn(waitingOn));
  EXPECT_FALSE(title->session().waiting());
  EXPECT_FALSE(title->DocNew());
}

TEST_F(TitleLoad, TheCloseBoxAndTheExitCommandClose) {
  for (const bool closeBox : {true, false}) {
    SCOPED_TRACE(closeBox ? "close box" : "menu");
    title->Show();
    ASSERT_TRUE(title->IsLoaded());
    if (closeBox)
      title->form()->close();
    else
      W<QAction>(u"mnuFileExit"_s)->trigger();
    EXPECT_FALSE(title->IsLoaded());
    DeletePosted();
    EXPECT_FALSE(title->form());
    EXPECT_TRUE(frame::LoadedForms().isEmpty());
  }
}

}  // namespace
