#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>

#include "frame/AppInfo.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "platform/core/Error.h"
#include "testsupport/TestSupport.h"

namespace {

using platform::ui::ScriptedMessageService;

class MessagesTest : public testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<ScriptedMessageService>();
    m_messages = scripted.get();
    m_previousService = platform::ui::setMessageService(std::move(scripted));
    frame::AppInfo info;
    info.title = QStringLiteral("Острим");
    info.major = 2;
    info.minor = 5;
    info.revision = 31;
    info.folder = testsupport::sandboxDir();
    info.exeName = QStringLiteral("ostrim");
    m_previousInfo = frame::setAppInfo(info);
  }
  void TearDown() override {
    platform::ui::setMessageService(std::move(m_previousService));
    frame::setAppInfo(m_previousInfo);
    QFile::remove(testsupport::sandboxDir() + QStringLiteral("/ostrim.pro"));
  }

  ScriptedMessageService* m_messages = nullptr;
  std::unique_ptr<platform::ui::MessageService> m_previousService;
  frame::AppInfo m_previousInfo;
};

TEST_F(MessagesTest, TitleVersion) {
  struct Case {
    int major, minor, revision;
    const char* full;
    const char* shortForm;
  } cases[] = {
      {2, 5, 31, "Острим 2.05.31", "Острим 2.05"},
      {2, 12, 7, "Острим 2.12.7", "Острим 2.12"},
      {3, 0, 0, "Острим 3.00.0", "Острим 3.00"},
      {2, 10, 1, "Острим 2.10.1", "Острим 2.10"},
  };
  for (const auto& c : cases) {
    frame::AppInfo info = frame::appInfo();
    info.major = c.major;
    info.minor = c.minor;
    info.revision = c.revision;
    frame::setAppInfo(info);
    EXPECT_EQ(Commun::TitleVersion(), QString::fromUtf8(c.full));
    EXPECT_EQ(Commun::TitleVersionShort(), QString::fromUtf8(c.shortForm));
  }
  EXPECT_EQ(Commun::CaptionWithTitle(QStringLiteral("Титульный лист")),
            Commun::TitleVersion() + QStringLiteral("   Титульный лист"));
}

TEST_F(MessagesTest, ShowMessageAddsExclamationAndCaption) {
  m_messages->enqueue(platform::ui::kAnswerNo);
  EXPECT_EQ(Commun::ShowMessage(QStringLiteral("Удалить?"), platform::ui::kYesNo), platform::ui::kAnswerNo);
  ASSERT_EQ(m_messages->shown().size(), 1);
  const auto& m = m_messages->shown().first();
  EXPECT_EQ(m.caption, QStringLiteral("Острим 2.05.31"));
  EXPECT_EQ(m.icon, platform::ui::Icon::Exclamation);
  EXPECT_EQ(m.buttons, platform::ui::kYesNo);
}

TEST_F(MessagesTest, GuardShowsNameSeparatorAndDescription) {
  const int result = Commun::Guard(QStringLiteral("AttribsToSPIS"), -1,
                                   []() -> int { throw platform::Error(QStringLiteral("Нет листа")); });
  EXPECT_EQ(result, -1);
  EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("AttribsToSPIS:\r\nНет листа")});

  m_messages->clear();
  EXPECT_FALSE(Commun::GuardVoid(
      QStringLiteral("Forming"), [] { throw platform::Error(QStringLiteral("сбой")); },
      Commun::ErrSep::TwoCr));
  EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Forming:\r\rсбой")});

  EXPECT_EQ(Commun::Guard(QStringLiteral("Ok"), 0, [] { return 5; }), 5);
}

TEST_F(MessagesTest, DeveloperModeTriesOnceMore) {
  QFile marker(testsupport::sandboxDir() + QStringLiteral("/ostrim.pro"));
  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  marker.close();
  ASSERT_TRUE(Commun::IsDevMode());

  int calls = 0;
  EXPECT_EQ(Commun::Guard(QStringLiteral("Flaky"), false,
                          [&] {
                            if (++calls == 1) throw platform::Error(QStringLiteral("первый раз"));
                            return true;
                          }),
            true);
  EXPECT_EQ(calls, 2);

  calls = 0;
  EXPECT_FALSE(Commun::GuardVoid(QStringLiteral("Broken"), [&] {
    ++calls;
    throw platform::Error(QStringLiteral("всегда"));
  }));
  EXPECT_EQ(calls, 2);  // bounded: one retry, then the failure value
  EXPECT_EQ(m_messages->shown().size(), 3);
}

// Messages said while a command's steps run come as one box at its end, a text the command says
// outside a guarded step once, in order; a question shows what came before it first; one message
// alone keeps its own box.
TEST_F(MessagesTest, CollectedMessagesSayEveryFailureInOneBox) {
  using platform::ui::Icon;
  const QString caption = Commun::TitleVersion();
  Commun::MessageCollector outer;
  outer.collect([&] {
    Commun::ReportError(QStringLiteral("TextInToDB"), QStringLiteral("disk full"), Commun::ErrSep::Blank);
    Commun::MessageCollector inner;
    inner.collect([] {
      Commun::ReportError(QStringLiteral("TextInToDB"), QStringLiteral("disk full"), Commun::ErrSep::Blank);
      Commun::ShowPlainMessage(QStringLiteral("RowWithAttribs: нет строки"), QStringLiteral("Острим"));
    });
    EXPECT_TRUE(m_messages->shown().isEmpty());
    Commun::ReportError(QStringLiteral("AttribsToSPIS"), QStringLiteral("Нет листа"));
  });
  ASSERT_EQ(m_messages->shown().size(), 1);
  EXPECT_EQ(m_messages->shown().first().text,
            QStringLiteral("TextInToDB: disk full\r\n\r\nRowWithAttribs: нет строки\r\n\r\n"
                           "AttribsToSPIS:\r\nНет листа"));
  EXPECT_EQ(m_messages->shown().first().caption, caption);
  EXPECT_EQ(m_messages->shown().first().icon, Icon::Exclamation);

  m_messages->clear();
  m_messages->enqueue(platform::ui::kAnswerOK);  // the box of what came before the question
  m_messages->enqueue(platform::ui::kAnswerNo);
  Commun::MessageCollector said;
  said.collect([] {
    Commun::ShowPlainMessage(QStringLiteral("Сохранено"), QStringLiteral("Острим"), platform::ui::kOK,
                             Icon::Information);
    EXPECT_EQ(Commun::ShowMessage(QStringLiteral("Заменить?"), platform::ui::kYesNo),
              platform::ui::kAnswerNo);
    Commun::ShowMessage(QStringLiteral("Не сохранено"));
  });
  ASSERT_EQ(m_messages->shown().size(), 3);
  EXPECT_EQ(m_messages->texts(), (QStringList{QStringLiteral("Сохранено"), QStringLiteral("Заменить?"),
                                              QStringLiteral("Не сохранено")}));
  EXPECT_EQ(m_messages->shown().first().caption, QStringLiteral("Острим"));
  EXPECT_EQ(m_messages->shown().first().icon, Icon::Information);

  m_messages->clear();
  Commun::MessageCollector quiet;
  quiet.collect([] {});
  EXPECT_TRUE(m_messages->shown().isEmpty());
}

// What a command's steps say, collected, as the boxes at its end: a box for each icon in the order
// the icons first came, so that no message is shown under another's icon; a text a step (a guarded
// procedure) says again is said once, one another step says again is said for each; a question is
// asked when it comes, with what came before it said first.
TEST_F(MessagesTest, CollectedMessagesKeepTheirIconsAndEveryStepsFailure) {
  using platform::ui::Icon;
  const QString title = Commun::TitleVersion();
  const auto fail = [](const QString& procedure) {
    Commun::GuardVoid(procedure, [] { throw platform::Error(QStringLiteral("диск заполнен")); });
  };
  const auto inform = [](const QString& text, Icon icon) {
    Commun::ShowPlainMessage(text, QStringLiteral("Острим"), platform::ui::kOK, icon);
  };
  const QString full = QStringLiteral("AttrToDB:\r\nдиск заполнен");
  const QString lists = QStringLiteral("ExtractFromField:\r\nдиск заполнен");
  struct Box {
    QString text;
    Icon icon;
    QString caption;
    int buttons = platform::ui::kOK;
  };
  const struct Case {
    const char* what;
    bool guarded;  // the command itself runs in a guarded procedure
    std::function<void()> steps;
    QList<int> answers;
    QList<Box> boxes;
  } cases[] = {
      {"icons kept",
       false,
       [&] {
         inform(QStringLiteral("Записано"), Icon::Information);
         fail(QStringLiteral("AttrToDB"));
         inform(QStringLiteral("Обновлено"), Icon::Information);
         Commun::ShowMessage(QStringLiteral("Нет листа"));
         inform(QStringLiteral("Без значка"), Icon::None);
       },
       {},
       {{QStringLiteral("Записано\r\n\r\nОбновлено"), Icon::Information, title},
        {full + QStringLiteral("\r\n\r\nНет листа"), Icon::Exclamation, title},
        {QStringLiteral("Без значка"), Icon::None, QStringLiteral("Острим")}}},
      {"the same failure of two steps said for each",
       false,
       [&] {
         fail(QStringLiteral("ExtractFromField"));
         fail(QStringLiteral("ExtractFromField"));
         inform(QStringLiteral("Записано"), Icon::Information);
       },
       {},
       {{lists + QStringLiteral("\r\n\r\n") + lists, Icon::Exclamation, title},
        {QStringLiteral("Записано"), Icon::Information, QStringLiteral("Острим")}}},
      {"a text one step repeats said once, another step's kept",
       false,
       [&] {
         Commun::GuardVoid(QStringLiteral("AttribsToDB"), [&] {
           fail(QStringLiteral("AttrToDB"));
           fail(QStringLiteral("AttrToDB"));
           Commun::ShowMessage(QStringLiteral("Запись не изменена"));
           Commun::ShowMessage(QStringLiteral("Запись не изменена"));
         });
         fail(QStringLiteral("AttrToDB"));
         Commun::ShowMessage(QStringLiteral("Книга не сохранена"));
         Commun::ShowMessage(QStringLiteral("Книга не сохранена"));
       },
       {},
       {{full + QStringLiteral("\r\n\r\nЗапись не изменена\r\n\r\n") + full +
             QStringLiteral("\r\n\r\nКнига не сохранена"),
         Icon::Exclamation, title}}},
      {"steps of a command run in a guarded procedure",
       true,
       [&] {
         fail(QStringLiteral("ExtractFromField"));
         fail(QStringLiteral("ExtractFromField"));
       },
       {},
       {{lists + QStringLiteral("\r\n\r\n") + lists, Icon::Exclamation, title}}},
      {"questions asked when they come",
       false,
       [&] {
         fail(QStringLiteral("AttrToDB"));
         EXPECT_EQ(Commun::ShowMessage(QStringLiteral("Заменить?"), platform::ui::kYesNo),
                   platform::ui::kAnswerNo);
         inform(QStringLiteral("Сохранено"), Icon::Information);
         EXPECT_EQ(Commun::ShowPlainMessage(QStringLiteral("Повторить?"), QStringLiteral("Острим"),
                                            platform::ui::kRetryCancel),
                   platform::ui::kAnswerCancel);
         fail(QStringLiteral("AttrToDB"));
       },
       {platform::ui::kAnswerOK, platform::ui::kAnswerNo, platform::ui::kAnswerOK,
        platform::ui::kAnswerCancel},
       {{full, Icon::Exclamation, title},
        {QStringLiteral("Заменить?"), Icon::Exclamation, title, platform::ui::kYesNo},
        {QStringLiteral("Сохранено"), Icon::Information, QStringLiteral("Острим")},
        {QStringLiteral("Повторить?"), Icon::Exclamation, QStringLiteral("Острим"),
         platform::ui::kRetryCancel},
        {full, Icon::Exclamation, title}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_messages->clear();
    for (const int answer : c.answers) m_messages->enqueue(answer);
    const auto command = [&] {
      Commun::MessageCollector said;
      said.collect(c.steps);
    };
    if (c.guarded)
      Commun::GuardVoid(QStringLiteral("cmdApply_Click"), command);
    else
      command();
    const QList<platform::ui::Message>& shown = m_messages->shown();
    EXPECT_EQ(shown.size(), c.boxes.size()) << m_messages->texts().join(u'|').toStdString();
    if (shown.size() != c.boxes.size()) continue;
    for (qsizetype i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].text, c.boxes[i].text) << i;
      EXPECT_EQ(shown[i].icon, c.boxes[i].icon) << i;
      EXPECT_EQ(shown[i].caption, c.boxes[i].caption) << i;
      EXPECT_EQ(shown[i].buttons, c.boxes[i].buttons) << i;
    }
  }
}

// A step that throws: what came before is said, and the boxes after the command are no longer
// collected.
TEST_F(MessagesTest, CollectedMessagesAreSaidWhenAStepThrows) {
  Commun::MessageCollector said;
  EXPECT_THROW(said.collect([] {
    Commun::ShowMessage(QStringLiteral("Шаг не удался"));
    throw platform::Error(QStringLiteral("прервано"));
  }),
               platform::Error);
  EXPECT_EQ(m_messages->texts(), QStringList{QStringLiteral("Шаг не удался")});
  EXPECT_EQ(Commun::MessageCollector::collecting(), nullptr);
  Commun::ShowMessage(QStringLiteral("После команды"));
  EXPECT_EQ(m_messages->texts(),
            (QStringList{QStringLiteral("Шаг не удался"), QStringLiteral("После команды")}));
}

TEST_F(MessagesTest, StatusTextWithoutPanelDoesNothing) {
  Commun::SetStatusText(nullptr, QStringLiteral("Формирование..."));
  struct Panel : platform::ui::StatusPanel {
    QString value;
    void setText(const QString& t) override { value = t; }
    QString text() const override { return value; }
  } panel;
  Commun::SetStatusText(&panel, QStringLiteral("Формирование..."));
  EXPECT_EQ(panel.text(), QStringLiteral("Формирование..."));
}

}  // namespace

TEST_F(MessagesTest, CaptionsAndTheSecondModulesCopies) {
  EXPECT_EQ(Commun::CaptionWithTitle(QStringLiteral("Титульный лист")),
            QStringLiteral("Острим 2.05.31   Титульный лист"));
  EXPECT_EQ(CommunOstrimAndMcad::StringRepeat(3, QStringLiteral("ab")), QStringLiteral("aaa"));
  EXPECT_EQ(CommunOstrimAndMcad::StringRepeat(2, QStringLiteral("\r\n")), QStringLiteral("\r\r"));
  EXPECT_EQ(CommunOstrimAndMcad::StringRepeat(0, QStringLiteral("ab")), QString());
  EXPECT_EQ(CommunOstrimAndMcad::IsDevMode(), Commun::IsDevMode());
  m_messages->enqueue(platform::ui::kAnswerYes);
  EXPECT_EQ(Commun::ShowMessage(QStringLiteral("Да?"), platform::ui::kYesNo), platform::ui::kAnswerYes);
}
