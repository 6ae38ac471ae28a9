// The save dialog of the file pickers as a person uses it: a name typed over the one shown, Enter,
// the question of a file that is there answered, another name typed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/ui/SaveFileDialog.h"

using namespace Qt::StringLiterals;

namespace {

// Types `text` into the name field and presses Enter; a box the dialog asks meanwhile is
// answered `answer` and its text kept in `asked`.
void typeName(QLineEdit& name, const QString& text, QMessageBox::StandardButton answer, QString& asked) {
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    poll.stop();
    asked = box->text();
    box->button(answer)->click();
  });
  poll.start(10);
  name.insert(text);  // as typed: over the selection, else at the cursor
  QTest::keyClick(&name, Qt::Key_Return);
}

TEST(SaveFileDialog, NameRefusedIsSelectedToBeTypedOver) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString there = folder.filePath(u"книга.xlsx"_s);
  QFile file(there);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("PK");
  file.close();
  const QString other = folder.filePath(u"другая.xlsx"_s);

  struct Case {
    const char* what;
    QMessageBox::StandardButton answer;
    QString second;  // typed after the answer, when the dialog is still open
    QString chosen;
  } cases[] = {
      {"«Нет»: the next name typed replaces the refused one", QMessageBox::No, other, other},
      {"«Нет», then the same name again: asked again", QMessageBox::No, there, there},
      {"«Да»: the file that is there is chosen", QMessageBox::Yes, QString(), there},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ui::SaveFileDialog dialog(nullptr, u"Сохранить книгу"_s, folder.filePath(u"новая.xlsx"_s),
                                        u"Книга Excel (*.xlsx)"_s);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
    ASSERT_TRUE(name);
    ASSERT_EQ(name->text(), u"новая.xlsx"_s);
    name->selectAll();

    QString asked;
    typeName(*name, there, c.answer, asked);
    EXPECT_TRUE(asked.contains(u"книга.xlsx"_s)) << asked.toStdString();
    if (!c.second.isEmpty()) {
      ASSERT_TRUE(dialog.isVisible());
      // The box gone, the window manager gives the dialog back the keyboard.
      dialog.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
      // The refused name, shown as the dialog shows a file of its folder, all of it selected.
      EXPECT_TRUE(name->text() == there || name->text() == u"книга.xlsx"_s) << name->text().toStdString();
      EXPECT_EQ(name->selectedText(), name->text());
      EXPECT_TRUE(name->hasFocus());
      asked.clear();
      // Asked about only if it is there too; «Да» takes it.
      typeName(*name, c.second, QMessageBox::Yes, asked);
      EXPECT_EQ(!asked.isEmpty(), c.second == there) << asked.toStdString();
    }
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.selectedFiles(), QStringList{c.chosen});
  }
  // The dialog only chooses: the file that is there is as it was, and none is made.
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), "PK");
  EXPECT_FALSE(QFile::exists(other));
}

}  // namespace
