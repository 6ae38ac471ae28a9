// The title-page dialog opened from the title-block window's button over the sample
// specification: OK writes the record and the next input the list row; reopened before the input
// it shows the earlier OK; Cancel writes nothing; the dialog's rules as one table.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>

#include "frame/EndWatcher.h"
#include "windows/tests/TitleInputFixture.h"
#include "windows/title/FieldMarking.h"
#include "windows/title/frmTitlePage.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

class TitlePage : public TitleInputFixture {
 protected:
  // Opens the dialog from its button; `fill` acts on it as a person would before the dialog
  // closes (OK or Cancel by its own choice).
  void Open(std::function<void(frmTitlePage&)> fill) {
    m_dialogs->respond(u"frmTitlePage"_s, [fill](QDialog& d) { fill(static_cast<frmTitlePage&>(d)); });
    frame::gModalClosed = false;
    C(u"chkTitPage"_s).setValue(1);
    Press(u"cmdTitPage"_s);
  }
  static void Type(QWidget* box, const QString& text) { frmTitlePage::SetBoxText(box, text); }
  static QString Text(const QWidget* box) { return frmTitlePage::BoxText(box); }
  // Blocks 0 and 3 signed with their headings, block 3's post and the year filled.
  void FillBlocks(frmTitlePage& p) {
    for (int i : {0, 3}) {
      p.chkSign[i]->click();
      p.chkStamp[i]->click();
    }
    Type(p.txtPost[0], u"Главный конструктор"_s);
    Type(p.txtPostf[0], u"А. Б. Петров"_s);
    Type(p.txtPost[3], u"Начальник\r\nотдела"_s);
    Type(p.txtPostf[3], u"В. Г. Сидоров"_s);
    Type(p.txtYear, u"2024"_s);
  }
};

// While the dialog is open the window is out of sight under it. The end watcher ticking then
// (the spreadsheet window open, so an end would unload the program's windows at once) leaves
// every window loaded; the dialog's OK then fills the record and the next input the list row.
TEST_F(TitlePage, TheEndWatcherLeavesTheWindowsLoadedWhileTheDialogIsOpen) {
  MakeDatabase();
  ShowSpecification(false, false);
  SpreadsheetWindow(QRect(0, 0, 1200, 800));
  frmEnd* watcher = frmEnd::Load();
  const QPointer<QWidget> window = &Form();
  frame::gAttDoc->ObozLU(QString());
  bool hiddenUnder = false;
  Open([&](frmTitlePage& p) {
    hiddenUnder = !window->isVisible();
    for (int tick = 0; tick < 3; ++tick) watcher->tmrEnd_Timer();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window);
    EXPECT_TRUE(frame::LoadedForms().contains(watcher));
    FillBlocks(p);
    p.btnInput->click();
  });
  EXPECT_TRUE(hiddenUnder);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(frame::gAttDoc->TitYes(), u"Да"_s);
  Press(u"cmdInput"_s);
  EXPECT_EQ(ListText(u"ТитЛистДа"_s), u"Да"_s);
  EXPECT_EQ(ListText(u"ТитГод"_s), u"2024"_s);
  EXPECT_TRUE(frame::LoadedForms().contains(watcher));
}

TEST_F(TitlePage, OkFillsTheRecordAndTheNextInputTheListRow) {
  MakeDatabase();
  ShowSpecification(false, false);
  bool shownAfter = false;
  frame::gAttDoc->ObozLU(QString());  // no approval sheet: the page shows
  Open([&](frmTitlePage& p) {
    EXPECT_FALSE(p.chkApprByLU->isChecked());
    FillBlocks(p);
    EXPECT_EQ(p.chkStamp[0]->text(), u"УТВЕРЖДАЮ"_s);
    EXPECT_EQ(p.chkStamp[3]->text(), u"СОГЛАСОВАНО"_s);
    Screenshot(p, u"title-page"_s);
    p.btnInput->click();
  });
  shownAfter = Form().isVisible();
  EXPECT_TRUE(shownAfter);
  EXPECT_FALSE(frame::gModalClosed);  // raised by the dialog, lowered by the activation after it
  clsAttDoc& ad = *frame::gAttDoc;
  EXPECT_EQ(ad.TitYes(), u"Да"_s);
  EXPECT_EQ(ad.Stamp(), (QStringList{u"УТВЕРЖДАЮ"_s, {}, {}, u"СОГЛАСОВАНО"_s, {}, {}}));
  EXPECT_EQ(ad.Post3(), u"Начальник\r\nотдела"_s);
  EXPECT_EQ(ad.TitYear(), u"2024"_s);
  EXPECT_EQ(C(u"chkLU"_s).value(), 1);

  // Reopened before an input: the earlier OK's values; Cancel leaves the record.
  Open([&](frmTitlePage& p) {
    EXPECT_TRUE(p.chkSign[3]->isChecked());
    EXPECT_TRUE(p.chkStamp[0]->isChecked());
    EXPECT_EQ(Text(p.txtPost[3]), u"Начальник\r\nотдела"_s);
    EXPECT_EQ(Text(p.txtYear), u"2024"_s);
    Type(p.txtYear, u"1999"_s);
    p.btnExit->click();
  });
  EXPECT_EQ(ad.TitYear(), u"2024"_s);
  Open([&](frmTitlePage& p) {
    Type(p.txtYear, u"1999"_s);
    p.close();
  });
  EXPECT_EQ(ad.TitYear(), u"2024"_s);
  EXPECT_EQ(m_dialogs->shown().size(), 3);

  Press(u"cmdInput"_s);
  const xl::Worksheet ws = Specification();
  const struct {
    const char* heading;
    const char* text;
  } cells[] = {{"ТитЛистДа", "Да"},
               {"ТитГриф0", "УТВЕРЖДАЮ"},
               {"ТитГриф3", "СОГЛАСОВАНО"},
               {"ТитДолжн3", "Начальник\nотдела"},
               {"ТитГод", "2024"}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.heading);
    EXPECT_EQ(ListCell(ws, QString::fromUtf8(c.heading)).text().value_or(QString()),
              QString::fromUtf8(c.text));
  }
}

// With a title page the approval sheet's designation is the dialog's. After OK the window ticks
// "ЛУ" and its disabled field shows what the dialog stored, unmarked; the input writes that, leaves
// no field marked and the input buttons in their normal colour; the window opened again shows the
// same tick and designation. Whether the dialog keeps the stored approval sheet or drops it.
TEST_F(TitlePage, TheApprovalSheetIsTheDialogsAndTheInputLeavesNothingMarked) {
  MakeDatabase();
  ShowSpecification(false, false);
  const QString sheet = frame::gAttDoc->ObozLU();
  ASSERT_FALSE(sheet.isEmpty());
  const auto marked = [this] {
    QStringList names;
    for (const auto& c : title->controls()->all())
      if (c->name().startsWith(u"txt"_s) && c->visible() && c->backColor() == Commun::kChangedFieldColor)
        names << c->name();
    for (const QString& button : {u"cmdInput"_s, u"cmdInputAndPDF"_s})
      if (C(button).backColor() != vb::kButtonFace) names << button;
    return names;
  };
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep ? "kept" : "dropped");
    const QString stored = keep ? sheet : QString();
    Open([&](frmTitlePage& p) {
      ASSERT_EQ(p.chkApprByLU->isChecked(), !frame::gAttDoc->ObozLU().isEmpty());
      if (p.chkApprByLU->isChecked() != keep) p.chkApprByLU->click();
      p.btnInput->click();
    });
    EXPECT_EQ(C(u"chkLU"_s).value(), 1);
    EXPECT_FALSE(C(u"txtObozLU"_s).enabled());
    EXPECT_EQ(C(u"txtObozLU"_s).text(), stored);
    EXPECT_NE(C(u"txtObozLU"_s).backColor(), Commun::kChangedFieldColor);

    Press(u"cmdInput"_s);
    EXPECT_EQ(ListText(u"ОбозначениеЛУ"_s), keep ? u"Утвержден\n"_s + stored : QString());
    EXPECT_EQ(ListText(u"ТитЛистДа"_s), u"Да"_s);
    EXPECT_EQ(marked(), QStringList());

    title->Unload();
    title->Show();
    EXPECT_EQ(C(u"chkTitPage"_s).value(), 1);
    EXPECT_EQ(C(u"chkLU"_s).value(), 1);
    EXPECT_EQ(C(u"txtObozLU"_s).text(), stored);
    EXPECT_EQ(marked(), QStringList());
  }
}

TEST_F(TitlePage, EveryWayOfClosingRaisesTheModalFlag) {
  MakeDatabase();
  ShowSpecification(false, false);
  const std::function<void(frmTitlePage&)> closes[] = {
      [](frmTitlePage& p) { p.btnInput->click(); },
      [](frmTitlePage& p) { p.btnExit->click(); },
      [](frmTitlePage& p) { p.close(); },
      [](frmTitlePage& p) { QTest::keyClick(&p, Qt::Key_Escape); },
  };
  for (const auto& close : closes) {
    frame::gModalClosed = false;
    frmTitlePage page(&Form());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    close(page);
    EXPECT_TRUE(frame::gModalClosed);
    EXPECT_FALSE(page.isVisible());
  }
}

TEST_F(TitlePage, TheDialogsRules) {
  MakeDatabase();
  ShowSpecification(false, false);
  clsAttDoc& ad = *frame::gAttDoc;
  const QStringList empty6(6);
  struct Case {
    const char* name;
    std::function<void(clsAttDoc&)> before;  // the record before the opening
    std::function<void(frmTitlePage&)> act;  // what the user does, before OK
    std::function<void(const clsAttDoc&)> after;
  } cases[] = {
      {"nothing filled: grey hints, empty members and Да",
       [&](clsAttDoc& a) {
         a.Stamp(empty6);
         a.Post(empty6);
         a.Postf(empty6);
         a.Postd(empty6);
         a.TitDepa({});
         a.TitYear({});
         a.ObozLU({});
       },
       [](frmTitlePage& p) {
         EXPECT_EQ(Text(p.txtDepa), u"Наименование\r\nведомства"_s);
         EXPECT_TRUE(frmTitlePage::ShowsGrey(p.txtDepa));
         EXPECT_EQ(Text(p.txtPostd[2]), u"Дата"_s);
         EXPECT_TRUE(frmTitlePage::ShowsGrey(p.txtPostd[2]));
         for (QCheckBox* sign : p.chkSign) EXPECT_FALSE(sign->isChecked());
         EXPECT_FALSE(p.txtPost[0]->isVisibleTo(&p));
         EXPECT_FALSE(p.chkApprByLU->isChecked());
       },
       [&](const clsAttDoc& a) {
         EXPECT_EQ(a.Stamp(), empty6);
         EXPECT_EQ(a.Post(), empty6);
         EXPECT_EQ(a.TitDepa(), QString());
         EXPECT_EQ(a.TitYear(), QString());
         EXPECT_EQ(a.TitYes(), u"Да"_s);
       }},
      {"a typed hint stores empty; a post with a break keeps CR LF", nullptr,
       [](frmTitlePage& p) {
         p.chkSign[1]->click();
         Type(p.txtPostd[1], u"Дата"_s);
         EXPECT_TRUE(frmTitlePage::ShowsGrey(p.txtPostd[1]));
         Type(p.txtPost[1], u"Главный\r\nинженер"_s);
         EXPECT_EQ(p.txtPost[1]->toolTip(), u"Главный инженер"_s);
       },
       [](const clsAttDoc& a) {
         EXPECT_EQ(a.Postd1(), QString());
         EXPECT_EQ(a.Post1(), u"Главный\r\nинженер"_s);
       }},
      {"a block with only a name is ticked; an unticked block stores empty",
       [](clsAttDoc& a) {
         a.Postf(QStringList{{}, {}, {}, {}, u"Д. Е. Ёлкин"_s, {}});
         a.Post(QStringList{{}, {}, {}, {}, {}, u"Инженер"_s});
         a.Stamp(QStringList{{}, {}, {}, {}, {}, u"СОГЛАСОВАНО"_s});
       },
       [](frmTitlePage& p) {
         EXPECT_TRUE(p.chkSign[4]->isChecked());
         EXPECT_TRUE(p.txtPostf[4]->isVisibleTo(&p));
         ASSERT_TRUE(p.chkSign[5]->isChecked());
         p.chkSign[5]->click();
       },
       [](const clsAttDoc& a) {
         EXPECT_EQ(a.Postf4(), u"Д. Е. Ёлкин"_s);
         EXPECT_EQ(a.Post5(), QString());
         EXPECT_EQ(a.Stamp5(), QString());
       }},
      {"Утвержден hides the page and OK still stores it",
       [](clsAttDoc& a) {
         a.ObozLU({});
         a.TitDepa(u"Министерство"_s);
       },
       [](frmTitlePage& p) {
         p.chkApprByLU->click();
         EXPECT_FALSE(p.txtDepa->isVisibleTo(&p));
         EXPECT_FALSE(p.chkSign[0]->isVisibleTo(&p));
         EXPECT_TRUE(p.txtObozLU->isVisibleTo(&p));
       },
       [](const clsAttDoc& a) {
         EXPECT_EQ(a.TitDepa(), u"Министерство"_s);
         EXPECT_EQ(a.ObozLU(), a.aOboz() + u"-ЛУ"_s);
       }},
      {"a stored approval-sheet designation stays", [](clsAttDoc& a) { a.ObozLU(u"АБВГ.301261.001-ЛУ1"_s); },
       [](frmTitlePage& p) {
         EXPECT_TRUE(p.chkApprByLU->isChecked());
         EXPECT_EQ(p.txtObozLU->text(), u"АБВГ.301261.001-ЛУ1"_s);
       },
       [](const clsAttDoc& a) { EXPECT_EQ(a.ObozLU(), u"АБВГ.301261.001-ЛУ1"_s); }},
      {"block 2's heading is СОГЛАСОВАНО or nothing",
       [](clsAttDoc& a) {
         a.ObozLU({});
         a.Stamp(QStringList{{}, {}, u"УТВЕРЖДАЮ"_s, {}, {}, {}});
       },
       [](frmTitlePage& p) {
         QCheckBox* box = p.chkStamp[2];
         EXPECT_TRUE(box->isChecked());
         EXPECT_EQ(box->text(), u"СОГЛАСОВАНО"_s);
         box->click();
         EXPECT_FALSE(box->isChecked());
         EXPECT_EQ(box->text(), u"СОГЛАСОВАНО"_s);
         EXPECT_TRUE(frmTitlePage::ShowsGrey(box));
         box->click();
         EXPECT_TRUE(box->isChecked());
         EXPECT_EQ(box->text(), u"СОГЛАСОВАНО"_s);
       },
       [](const clsAttDoc& a) { EXPECT_EQ(a.Stamp2(), u"СОГЛАСОВАНО"_s); }},
      {"a heading typed into the sheet by hand shows and stays unless clicked",
       [](clsAttDoc& a) {
         a.Stamp(QStringList{{}, u"ПРИНЯТО"_s, {}, {}, {}, {}});
       },
       [](frmTitlePage& p) {
         EXPECT_TRUE(p.chkStamp[1]->isChecked());
         EXPECT_EQ(p.chkStamp[1]->text(), u"ПРИНЯТО"_s);
         EXPECT_TRUE(p.chkSign[1]->isChecked());
       },
       [](const clsAttDoc& a) { EXPECT_EQ(a.Stamp1(), u"ПРИНЯТО"_s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.before) c.before(ad);
    Open([&](frmTitlePage& p) {
      c.act(p);
      p.btnInput->click();
    });
    c.after(ad);
  }
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

}  // namespace
