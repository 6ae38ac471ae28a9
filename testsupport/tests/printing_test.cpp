// What a failure message shows of Qt's texts and of files: whole texts, every element of a list,
// and a file's size, digest and, for a zip file, the names of the parts that differ.

#include <QColor>
#include <QDate>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Array2D.h"
#include "platform/spreadsheet/Value.h"
#include "testsupport/SameBytes.h"

namespace {

template <typename T>
std::string Printed(const T& value) {
  return ::testing::PrintToString(value);
}

// A zip file as its central directory lists it: stored parts (no compression), enough for the
// printers, which read the directory only.
QByteArray Zip(const std::vector<std::pair<QByteArray, QByteArray>>& parts) {
  QByteArray local, central;
  auto le16 = [](QByteArray& to, quint16 v) { to.append(char(v & 0xff)).append(char(v >> 8)); };
  auto le32 = [&](QByteArray& to, quint32 v) {
    le16(to, v & 0xffff);
    le16(to, v >> 16);
  };
  for (const auto& [name, data] : parts) {
    const quint32 offset = local.size();
    const quint32 crc = qChecksum(data);  // any number that changes with the data will do here
    local.append("PK\x03\x04", 4);
    for (int i = 0; i < 22; ++i) local.append('\0');
    le16(local, name.size());
    le16(local, 0);
    local.append(name).append(data);
    central.append("PK\x01\x02", 4);
    for (int i = 0; i < 12; ++i) central.append('\0');
    le32(central, crc);
    le32(central, data.size());
    le32(central, data.size());
    le16(central, name.size());
    for (int i = 0; i < 12; ++i) central.append('\0');
    le32(central, offset);
    central.append(name);
  }
  QByteArray end("PK\x05\x06", 4);
  for (int i = 0; i < 6; ++i) end.append('\0');
  le16(end, parts.size());
  le32(end, central.size());
  le32(end, local.size());
  le16(end, 0);
  return local + central + end;
}

TEST(Printing, TextsAreShownWholeAsUtf8) {
  EXPECT_EQ(Printed(QStringLiteral("Перечень элементов")), "\"Перечень элементов\"");
  EXPECT_EQ(Printed(QStringLiteral("Книга сохранена;\nв базу данных изменения не записаны")),
            "\"Книга сохранена;\nв базу данных изменения не записаны\"");
  // A list shows every one of its texts, not the first few.
  QStringList many;
  for (int i = 0; i < 40; ++i) many << QStringLiteral("п%1").arg(i);
  const std::string printed = Printed(many);
  EXPECT_NE(printed.find("\"п0\", \"п1\""), std::string::npos) << printed;
  EXPECT_NE(printed.find("\"п39\"}"), std::string::npos) << printed;
  // Long texts stand one a line.
  EXPECT_EQ(Printed(QStringList{QStringLiteral("а\nб"), QStringLiteral("в")}), "{\n  \"а\nб\"\n  \"в\"\n}");
}

TEST(Printing, ControlCharactersAreShownAsEscapes) {
  // A carriage return would send the terminal back to the line's start over the text before it.
  EXPECT_EQ(Printed(QStringLiteral("|\r")), "\"|\\r\"");
  EXPECT_EQ(Printed(QStringLiteral("строка\r\nещё\tтаб\x01")), "\"строка\\r\nещё\tтаб\\x01\"");
}

TEST(Printing, OtherQtValuesCellValuesAndTablesAreShownByWhatTheyHold) {
  EXPECT_EQ(Printed(QChar(u'Ж')), "\"Ж\"");
  EXPECT_EQ(Printed(QStringView(u"лист")), "\"лист\"");
  EXPECT_EQ(Printed(QVariant(QStringLiteral("Шифр"))), "QVariant(QString, \"Шифр\")");
  EXPECT_EQ(Printed(QVariant()), "QVariant()");
  EXPECT_EQ(Printed(QColor(255, 192, 192)), "#ffffc0c0");
  EXPECT_EQ(Printed(QRect(60, 70, 640, 480)), "QRect(60, 70, 640, 480)");
  EXPECT_EQ(Printed(QSize(20, 10)), "QSize(20, 10)");
  EXPECT_EQ(Printed(QDate(2026, 3, 1)), "2026-03-01");
  EXPECT_EQ(Printed(xl::Value(QStringLiteral("Резистор"))), "\"Резистор\"");
  EXPECT_EQ(Printed(xl::Value(2.5)), "2.5");
  EXPECT_EQ(Printed(xl::Value()), "<empty>");
  platform::Array2D<QString> table(2, 2);
  table(1, 1) = QStringLiteral("Поз.");
  table(2, 2) = QStringLiteral("Кол.");
  EXPECT_EQ(Printed(table), "2x2 {\n  \"Поз.\" | \"\"\n  \"\" | \"Кол.\"\n}");
}

TEST(Printing, BytesAreShownAsTextOrAsTheirDigest) {
  EXPECT_EQ(Printed(QByteArray("книга")), "bytes \"книга\"");
  const std::string binary = Printed(QByteArray("\x01\x02\x03", 3));
  EXPECT_EQ(binary.rfind("3 bytes, SHA-1 ", 0), 0u) << binary;
  const std::string zip =
      Printed(Zip({{"xl/workbook.xml", "<workbook/>"}, {"[Content_Types].xml", "<Types/>"}}));
  EXPECT_NE(zip.find("a zip of 2 parts:\n  [Content_Types].xml (8 bytes, CRC "), std::string::npos) << zip;
  EXPECT_NE(zip.find("\n  xl/workbook.xml (11 bytes, CRC "), std::string::npos) << zip;
}

TEST(Printing, FilesThatDifferNameTheirParts) {
  const QByteArray before = Zip({{"xl/workbook.xml", "<workbook/>"}, {"xl/styles.xml", "<a/>"}});
  EXPECT_TRUE(testsupport::SameBytes(before, before));
  const QByteArray after =
      Zip({{"xl/workbook.xml", "<workbook/>"}, {"xl/styles.xml", "<b/>"}, {"xl/tables/table1.xml", "<t/>"}});
  const ::testing::AssertionResult differs = testsupport::SameBytes(after, before);
  ASSERT_FALSE(differs);
  const std::string message = differs.message();
  EXPECT_NE(message.find("changed: xl/styles.xml"), std::string::npos) << message;
  EXPECT_NE(message.find("added:   xl/tables/table1.xml"), std::string::npos) << message;
  EXPECT_EQ(message.find("xl/workbook.xml"), std::string::npos) << message;
  const std::string removed = testsupport::SameBytes(before, after).message();
  EXPECT_NE(removed.find("removed: xl/tables/table1.xml"), std::string::npos) << removed;
  // Plain texts say both sides.
  const std::string texts = testsupport::SameBytes(QByteArray("новое"), QByteArray("книга")).message();
  EXPECT_NE(texts.find("actual:   \"новое\"\n  expected: \"книга\""), std::string::npos) << texts;
  // Other bytes say where they first differ.
  const std::string binary =
      testsupport::SameBytes(QByteArray("\x01\x02\x03", 3), QByteArray("\x01\x02\x04", 3)).message();
  EXPECT_NE(binary.find("the first difference at byte 2"), std::string::npos) << binary;
}

}  // namespace
