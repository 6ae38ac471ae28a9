#include <gtest/gtest.h>

#include <memory>

#include "attributes/SheetFileText.h"
#include "attributes/clsAttDoc.h"
#include "frame/Messages.h"
#include "frame/RunObjects.h"

namespace {

TEST(SheetFileText, OfTheSharedRecord) {
  frame::gAttDoc.reset();
  EXPECT_EQ(Commun::SheetFileText(), QStringLiteral("(лист:  файл: )"));

  frame::gAttDoc = std::make_shared<clsAttDoc>();
  EXPECT_EQ(Commun::SheetFileText(), QStringLiteral("(лист:  файл: )"));
  frame::gAttDoc->aShee(QStringLiteral("АБВГ.ХХХХХХ.001"));
  frame::gAttDoc->aFile(QStringLiteral("Проект.xlsb"));
  EXPECT_EQ(Commun::SheetFileText(), QStringLiteral("(лист: АБВГ.ХХХХХХ.001 файл: Проект.xlsb)"));
  EXPECT_EQ(Commun::SheetFileText(*frame::gAttDoc), Commun::SheetFileText());
  frame::gAttDoc.reset();
}

TEST(SheetFileText, FromTexts) {
  EXPECT_EQ(Commun::SheetFileText(QString(), QString()), QStringLiteral("(лист:  файл: )"));
  EXPECT_EQ(Commun::SheetFileText(QStringLiteral("Лист (2)"), QStringLiteral("a b.xlsx")),
            QStringLiteral("(лист: Лист (2) файл: a b.xlsx)"));
}

}  // namespace
