// The catalogue of title-block attributes: the fixed part of its 44 rows.

#include <QSet>

#include <gtest/gtest.h>

#include "frame/AttribCatalog.h"

namespace {
QString S(const char* text) { return QString::fromUtf8(text); }

class AttribCatalog : public ::testing::Test {
 protected:
  void SetUp() override { gAttribCatalog = {}; }
  void TearDown() override { gAttribCatalog = {}; }
};
}  // namespace

TEST_F(AttribCatalog, EmptyUntilFilled) {
  for (const TitleAttrRecord& row : gAttribCatalog) {
    EXPECT_TRUE(row.Code.isEmpty());
    EXPECT_TRUE(row.Caption.isEmpty());
  }
}

TEST_F(AttribCatalog, FixedRows) {
  Commun::FillAttribCatalog();
  struct Case {
    int index;
    const char* code;
    const char* caption;
    const char* description;
    const char* fieldNumber;
  } cases[] = {
      {0, "PROJ", "Проект", "Индекс (код, шифр) проекта", "333"},
      {2, "SPRA", "Справ. №", "Справ. №", "24"},  // description = caption
      {12, "DESI", "Разраб.", "Разраб.", "110"},
      {29, "LITE", "Лит.", "Лит.", "0"},
      {30, "L1", "Лит. 1", "Лит. 1", "40"},
      {35, "PAGE", "Лист1", "Графа \"Лист\"", "7"},
      {40, "ALIT", "Номер Реш. и год утв. док-ции соотв. литеры",
       "Номер Решения и год утверждения документации соотвующей литеры", "328"},
      {43, "APLU", "Утвержден ЛУ", "Утвержден ЛУ", "332"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const TitleAttrRecord& row = gAttribCatalog[c.index];
    EXPECT_EQ(row.Code, S(c.code));
    EXPECT_EQ(row.Caption, S(c.caption));
    EXPECT_EQ(row.Description, S(c.description));
    EXPECT_EQ(row.FieldNumber, S(c.fieldNumber));
  }
}

TEST_F(AttribCatalog, EveryRowFilledOnceWithDistinctCodes) {
  Commun::FillAttribCatalog();
  QSet<QString> codes, fields;
  for (const TitleAttrRecord& row : gAttribCatalog) {
    EXPECT_FALSE(row.Code.isEmpty());
    EXPECT_FALSE(row.Caption.isEmpty());
    EXPECT_FALSE(row.Description.isEmpty());
    bool ok = false;
    row.FieldNumber.toInt(&ok);
    EXPECT_TRUE(ok) << row.Code.toStdString();
    codes.insert(row.Code);
    fields.insert(row.FieldNumber);
  }
  EXPECT_EQ(codes.size(), kAttribCatalogSize);
  EXPECT_EQ(fields.size(), kAttribCatalogSize);
}

TEST_F(AttribCatalog, FillerLeavesTheSettingFieldsAlone) {
  gAttribCatalog[12].ToDrawing = "0";
  gAttribCatalog[12].DrawingAttribute = "РАЗРАБОТАЛ";
  gAttribCatalog[12].ModelProperty = "Developer";
  gAttribCatalog[12].ShownName = "РАЗРАБОТАЛ";
  Commun::FillAttribCatalog();
  Commun::FillAttribCatalog();  // filling again changes nothing
  EXPECT_EQ(gAttribCatalog[12].ToDrawing, "0");
  EXPECT_EQ(gAttribCatalog[12].DrawingAttribute, S("РАЗРАБОТАЛ"));
  EXPECT_EQ(gAttribCatalog[12].ModelProperty, "Developer");
  EXPECT_EQ(gAttribCatalog[12].ShownName, S("РАЗРАБОТАЛ"));
  EXPECT_EQ(gAttribCatalog[12].Code, "DESI");
}
