// Qt's own texts in Russian whatever the environment's language, while the terminal form of the
// message box keeps the letters scripts answer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>

#include "platform/ui/MessageService.h"
#include "platform/ui/ToolkitTexts.h"

using namespace Qt::StringLiterals;

namespace {

TEST(ToolkitTexts, StandardButtonsReadRussianAndTheTerminalKeepsItsLetters) {
  if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_ru.qm"_s))
    GTEST_FAIL() << "Qt's Russian translation is missing (qt6-translations-l10n, scripts/install-deps)";
  platform::ui::installRussianToolkitTexts();
  platform::ui::installRussianToolkitTexts();  // once is enough
  EXPECT_EQ(qApp->findChildren<QTranslator*>().size(), 1);

  QMessageBox box;
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Retry);
  QStringList texts;
  for (const QMessageBox::StandardButton b :
       {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel, QMessageBox::Retry})
    texts << box.button(b)->text();
  EXPECT_EQ(texts, (QStringList{u"&Да"_s, u"&Нет"_s, u"Отмена"_s, u"Повторить"_s}));

  // The terminal form offers the same letters as ever.
  FILE* out = std::tmpfile();
  FILE* in = std::tmpfile();
  std::fputs("c\n", in);
  std::rewind(in);
  platform::ui::TerminalMessageService terminal(true);
  terminal.setStreams(out, in);
  EXPECT_EQ(terminal.show({u"Сохранить изменения?"_s, u"Острим"_s, platform::ui::kYesNoCancel,
                           platform::ui::Icon::Exclamation}),
            platform::ui::kAnswerCancel);
  std::rewind(out);
  char printed[256] = {};
  std::fread(printed, 1, sizeof printed - 1, out);
  std::fclose(out);
  std::fclose(in);
  EXPECT_EQ(QString::fromUtf8(printed), u"Сохранить изменения?\nYes [y] / No [n] / Cancel [c]? "_s);
}

}  // namespace
