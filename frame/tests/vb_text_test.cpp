#include <gtest/gtest.h>

#include <QApplication>

#include "frame/vb/Color.h"
#include "frame/vb/Text.h"

namespace {

TEST(Text, OneBasedPositions) {
  const QString s = QStringLiteral("АБВГ.301.001");
  EXPECT_EQ(vb::InStr(s, QStringLiteral(".")), 5);
  EXPECT_EQ(vb::InStr(6, s, QStringLiteral(".")), 9);
  EXPECT_EQ(vb::InStr(s, QStringLiteral("x")), 0);
  EXPECT_EQ(vb::InStr(3, s, QString()), 3);
  EXPECT_EQ(vb::InStrRev(s, QStringLiteral(".")), 9);
  EXPECT_EQ(vb::InStrRev(s, QStringLiteral("."), 8), 5);
  EXPECT_EQ(vb::InStr(s, QStringLiteral("абвг"), vb::Compare::Text), 1);
  EXPECT_EQ(vb::Mid(s, 6, 3), QStringLiteral("301"));
  EXPECT_EQ(vb::Mid(s, 10), QStringLiteral("001"));
  EXPECT_EQ(vb::Mid(s, 40), QString());
  EXPECT_EQ(vb::Left(s, 4), QStringLiteral("АБВГ"));
  EXPECT_EQ(vb::Right(s, 3), QStringLiteral("001"));
  EXPECT_EQ(vb::Left(s, 0), QString());
}

TEST(Text, TrimRemovesBlanksOnly) {
  EXPECT_EQ(vb::Trim(QStringLiteral("  а б  ")), QStringLiteral("а б"));
  EXPECT_EQ(vb::Trim(QStringLiteral("\tа\r\n")), QStringLiteral("\tа\r\n"));
  EXPECT_EQ(vb::LTrim(QStringLiteral("  а ")), QStringLiteral("а "));
  EXPECT_EQ(vb::RTrim(QStringLiteral("  а ")), QStringLiteral("  а"));
}

TEST(Text, SplitAndRepeat) {
  EXPECT_TRUE(vb::Split(QString(), QStringLiteral(",")).isEmpty());
  EXPECT_EQ(vb::Split(QStringLiteral("a,,b,"), QStringLiteral(",")),
            (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}));
  EXPECT_EQ(vb::StringOf(3, QStringLiteral("ab")), QStringLiteral("aaa"));
  EXPECT_EQ(vb::StringOf(2, vb::kCrLf), QStringLiteral("\r\r"));
  EXPECT_EQ(vb::StringOf(0, QStringLiteral("ab")), QString());
  EXPECT_TRUE(vb::TextEquals(QStringLiteral("Список"), QStringLiteral("СПИСОК")));
  EXPECT_EQ(vb::StrComp(QStringLiteral("a"), QStringLiteral("B")), 1);
  EXPECT_EQ(vb::StrComp(QStringLiteral("a"), QStringLiteral("B"), vb::Compare::Text), -1);
}

TEST(Color, NumbersAreRedGreenBlue) {
  EXPECT_EQ(vb::RGB(153, 205, 255), 16764313);
  const QColor changed = vb::ToQColor(12632319);
  EXPECT_EQ(changed, QColor(255, 192, 192));
  EXPECT_EQ(vb::FromQColor(changed), 12632319);
}

TEST(Color, SystemColoursAreTheFusionPalettesWhateverTheTheme) {
  EXPECT_TRUE(vb::IsSystemColor(vb::kButtonFace));
  EXPECT_FALSE(vb::IsSystemColor(vb::RGB(255, 255, 255)));
  const QPalette& fusion = vb::WindowPalette();
  EXPECT_EQ(vb::ToQColor(vb::kButtonFace), fusion.color(QPalette::Active, QPalette::Button));
  EXPECT_EQ(vb::ToQColor(vb::kWindowText), fusion.color(QPalette::Active, QPalette::WindowText));
  EXPECT_EQ(vb::ToQColor(vb::kGrayText), fusion.color(QPalette::Disabled, QPalette::Text));
  EXPECT_EQ(vb::ToQColor(static_cast<qint32>(0x80000005u)), fusion.color(QPalette::Active, QPalette::Base));
  // The desktop's palette does not change them.
  const QPalette before = QApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Button, Qt::black);
  QApplication::setPalette(dark);
  EXPECT_EQ(vb::ToQColor(vb::kButtonFace), fusion.color(QPalette::Active, QPalette::Button));
  QApplication::setPalette(before);
}

}  // namespace
