// Qt's own texts in Russian whatever the environment's language, while the terminal form of the
// message box keeps the letters scripts answer.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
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
  EXPECT_EQ(qApp->findChildren<QTranslator*>().size(), 2);  // Qt's and the program's own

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

// Every text the save dialog shows a person (labels, buttons, tooltips, column headings, the
// entries of its lists, the Type column of a folder and of a file) is Russian: no Latin word of
// two letters or more, apart from the file names and the pattern of the filter.
TEST(ToolkitTexts, TheSaveDialogSaysEverythingInRussian) {
  platform::ui::installRussianToolkitTexts();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(QDir(folder.path()).mkdir(u"папка"_s));
  QFile file(folder.path() + u"/книга.xlsx"_s);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("PK");
  file.close();

  const QString filter = u"Книги (*.xlsx)"_s;
  QFileDialog dialog(nullptr, u"Сохранить как"_s, folder.path(), filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.show();
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_TRUE(model);
  const QModelIndex root = model->index(folder.path());
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(root) == 2; }, 10000));

  QStringList texts;
  const auto note = [&](const QString& text) {
    if (!text.isEmpty()) texts << text;
  };
  for (QWidget* w : dialog.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&dialog)) continue;
    note(w->toolTip());
    if (auto* label = qobject_cast<QLabel*>(w)) note(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) note(button->text());
    if (auto* combo = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < combo->count(); ++i) note(combo->itemText(i));
  }
  // The items of the file list's context menu.
  for (const QAction* action : dialog.findChildren<QAction*>()) note(action->text());
  for (int c = 0; c < model->columnCount(); ++c) note(model->headerData(c, Qt::Horizontal).toString());
  QStringList types;
  for (int r = 0; r < model->rowCount(root); ++r) types << model->index(r, 2, root).data().toString();
  texts << types;

  const QRegularExpression latinWord(u"[A-Za-z]{2,}"_s);
  QStringList latin;
  for (QString text : texts) {
    // The file names and the pattern are the user's, not the toolkit's; the system's name of a
    // workbook file's kind names its program.
    text.remove(u"*.xlsx"_s).remove(folder.path()).remove(QDir::homePath()).remove(QDir::home().dirName());
    text.remove(u"Microsoft Excel"_s);
    if (text.contains(latinWord)) latin << text;
  }
  EXPECT_TRUE(latin.isEmpty()) << latin.join(u" | "_s).toStdString();
  EXPECT_TRUE(types.contains(u"Папка"_s)) << types.join(u" | "_s).toStdString();
}

}  // namespace
