#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

#include "platform/ui/MessageService.h"
#include "platform/ui/WindowOwner.h"

namespace {

using namespace platform::ui;

TEST(ScriptedMessages, RecordsAndAnswersFromQueue) {
  ScriptedMessageService s;
  s.enqueue(kAnswerYes);
  EXPECT_EQ(s.show({QStringLiteral("Удалить?"), QStringLiteral("cap"), kYesNo, Icon::Exclamation}),
            kAnswerYes);
  // An empty queue answers with the set's first button.
  EXPECT_EQ(s.show({QStringLiteral("Ошибка"), QStringLiteral("cap"), kOK, Icon::Exclamation}), kAnswerOK);
  EXPECT_EQ(s.show({QStringLiteral("Повторить?"), QStringLiteral("cap"), kRetryCancel, Icon::None}),
            kAnswerRetry);
  EXPECT_EQ(s.texts(), (QStringList{QStringLiteral("Удалить?"), QStringLiteral("Ошибка"),
                                    QStringLiteral("Повторить?")}));
}

// Runs the terminal form with `input` typed on stdin and returns the answer and what it printed.
std::pair<int, QString> onTerminal(bool interactive, int buttons, const char* input) {
  FILE* out = std::tmpfile();
  FILE* in = std::tmpfile();
  std::fputs(input, in);
  std::rewind(in);
  TerminalMessageService t(interactive);
  t.setStreams(out, in);
  const int answer =
      t.show({QStringLiteral("Текст\r\nвторая строка"), QStringLiteral("cap"), buttons, Icon::Exclamation});
  std::rewind(out);
  char buf[512] = {};
  const size_t n = std::fread(buf, 1, sizeof buf - 1, out);
  std::fclose(out);
  std::fclose(in);
  return {answer, QString::fromUtf8(buf, static_cast<qsizetype>(n))};
}

TEST(TerminalMessages, ButtonCodes) {
  struct Case {
    bool interactive;
    int buttons;
    const char* input;
    int expected;
  } cases[] = {
      {false, kOK, "", kAnswerOK},
      {false, kOKCancel, "", kAnswerCancel},
      {false, kRetryCancel, "", kAnswerCancel},
      {false, kYesNo, "", kAnswerNo},
      {true, kOK, "", kAnswerOK},
      {true, kYesNo, "y\n", kAnswerYes},
      {true, kYesNo, "N\n", kAnswerNo},
      {true, kYesNo, "x\ny\n", kAnswerYes},  // an unknown key asks again
      {true, kRetryCancel, "r\n", kAnswerRetry},
      {true, kOKCancel, "c\n", kAnswerCancel},
      {true, kOKCancel, "", kAnswerCancel},  // end of input: the safe answer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "set " << c.buttons << " input '" << c.input << "'");
    EXPECT_EQ(onTerminal(c.interactive, c.buttons, c.input).first, c.expected);
  }
}

TEST(TerminalMessages, TextGoesOutWithPlainLineBreaks) {
  const QString printed = onTerminal(false, kOK, "").second;
  EXPECT_TRUE(printed.startsWith(QStringLiteral("Текст\nвторая строка\n"))) << printed.toStdString();
}

// Each icon of a message reaches the box that shows it: the window's picture, the scripted
// record; the terminal prints the text alone whatever the icon.
TEST(MessageIcons, EveryFormShowsTheIconItIsGiven) {
  struct Case {
    Icon icon;
    QMessageBox::Icon picture;
  } cases[] = {
      {Icon::None, QMessageBox::NoIcon},
      {Icon::Exclamation, QMessageBox::Warning},
      {Icon::Information, QMessageBox::Information},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.icon));
    const Message message{QStringLiteral("В БД обновлено/добавлено записей - 7"), QStringLiteral("cap"), kOK,
                          c.icon};
    QMessageBox::Icon shown = QMessageBox::Critical;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      poll.stop();
      shown = box->icon();
      box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    EXPECT_EQ(WindowMessageService().show(message), kAnswerOK);
    EXPECT_EQ(shown, c.picture);

    ScriptedMessageService scripted;
    scripted.show(message);
    ASSERT_EQ(scripted.shown().size(), 1);
    EXPECT_EQ(scripted.shown().first().icon, c.icon);

    FILE* out = std::tmpfile();
    TerminalMessageService terminal(false);
    terminal.setStreams(out, stdin);
    EXPECT_EQ(terminal.show(message), kAnswerOK);
    std::rewind(out);
    char buf[256] = {};
    const size_t n = std::fread(buf, 1, sizeof buf - 1, out);
    std::fclose(out);
    EXPECT_EQ(QString::fromUtf8(buf, static_cast<qsizetype>(n)), message.text + QStringLiteral("\n"));
  }
}

// The window box belongs to the owner of boxes, which steps out of the top band while it is open,
// and so does every other window of the program that stays on top (the database picker over the
// title-block window would cover a box of the title-block window); a window hidden stays as it is.
TEST(WindowMessages, TheBoxBelongsToItsOwnerAboveIt) {
  QWidget owner, other, hidden;
  for (QWidget* w : {&owner, &other, &hidden}) setStaysOnTop(*w, true);
  owner.show();
  other.show();
  const OwnerRule previous = setOwnerRule([&] { return &owner; });
  QWidget* parent = nullptr;
  bool ownerOnTopMeanwhile = true, otherOnTopMeanwhile = true, hiddenOnTopMeanwhile = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll.stop();
    parent = box->parentWidget();
    ownerOnTopMeanwhile = staysOnTop(owner);
    otherOnTopMeanwhile = staysOnTop(other);
    hiddenOnTopMeanwhile = staysOnTop(hidden);
    box->button(QMessageBox::No)->click();
  });
  poll.start(10);
  Message m;
  m.text = QStringLiteral("Продолжить?");
  m.buttons = kYesNo;
  EXPECT_EQ(WindowMessageService().show(m), kAnswerNo);
  EXPECT_EQ(parent, &owner);
  EXPECT_FALSE(ownerOnTopMeanwhile);
  EXPECT_FALSE(otherOnTopMeanwhile);
  EXPECT_TRUE(hiddenOnTopMeanwhile);
  for (QWidget* w : {&owner, &other, &hidden}) EXPECT_TRUE(staysOnTop(*w));
  setOwnerRule(previous);
}

// Text from files and databases (a workbook's name, a trigger's message) is shown as it is
// written: markup in it is characters, not a larger red font or bold.
TEST(WindowMessages, MarkupInTheTextIsShownAsWritten) {
  const QString text = QStringLiteral(
      "Файл \"<font size=6 color=red>Сохранено, можно закрыть<br>.xlsx\" изменён\n<b>жирный</b>");
  QString shown;
  Qt::TextFormat format = Qt::RichText;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll.stop();
    format = box->textFormat();
    // The label shows what it holds; in plain form that is every character of the text.
    for (QLabel* label : box->findChildren<QLabel*>())
      if (label->objectName() == u"qt_msgbox_label") {
        shown = label->text();
        if (label->textFormat() != Qt::PlainText) format = label->textFormat();
      }
    box->button(QMessageBox::Ok)->click();
  });
  poll.start(10);
  Message m;
  m.text = text;
  EXPECT_EQ(WindowMessageService().show(m), kAnswerOK);
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(shown, text);
}

TEST(MessageServiceInstall, ReplacesAndRestores) {
  auto previous = setMessageService(std::make_unique<ScriptedMessageService>());
  EXPECT_NE(dynamic_cast<ScriptedMessageService*>(&messageService()), nullptr);
  setMessageService(std::move(previous));
  EXPECT_FALSE(hasDisplay());  // tests run offscreen
}

}  // namespace
