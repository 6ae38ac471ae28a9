// The catalogue of attributes as a table: its codes, the counts of the title-block catalogue, the
// DOCUS columns and the window tags, the member names the codes imply, and the defaults.

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include "frame/AttribCatalog.h"
#include "frame/attribs/AttributeRows.h"

using attribs::Attribute;
using attribs::AttributeRow;
using attribs::Default;

namespace {

QString S(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

}  // namespace

TEST(AttributeRows, CodesAreTheSixtyFourOfTheRecord) {
  QSet<QString> codes;
  for (const AttributeRow& row : attribs::kRows) {
    if (!row.code) continue;
    const QString code = S(row.code);
    SCOPED_TRACE(code.toStdString());
    EXPECT_GE(code.size(), 2);
    EXPECT_LE(code.size(), 5);
    for (const QChar c : code) EXPECT_TRUE((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'));
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), 64);
}

TEST(AttributeRows, CountsOfTheCatalogueTheDocumentTableAndTheWindowTags) {
  int catalogue = 0, docus = 0, tagged = 0;
  for (const AttributeRow& row : attribs::kRows) {
    catalogue += row.titleBlock.fieldNumber >= 0 ? 1 : 0;
    docus += row.code && row.docus.column && S(row.code) == S(row.docus.column) ? 1 : 0;
    tagged += row.tagged ? 1 : 0;
    if (row.titleBlock.fieldNumber >= 0) {
      SCOPED_TRACE(S(row.code).toStdString());
      EXPECT_LT(attribs::Index(row.id), attribs::kTitleBlockCount) << "the catalogue rows come first";
      EXPECT_NE(row.titleBlock.caption, nullptr);
    }
    // A tagged code is a window field whose default text SETTS keeps under the same name.
    if (row.tagged) {
      EXPECT_NE(row.setts, Default::None) << S(row.code).toStdString();
    }
  }
  EXPECT_EQ(catalogue, 44);
  EXPECT_EQ(docus, 40);
  EXPECT_EQ(tagged, 18);
}

TEST(AttributeRows, TheTitleBlockCatalogueIsFilledFromTheFirstRows) {
  gAttribCatalog = {};
  Commun::FillAttribCatalog();
  for (int i = 0; i < kAttribCatalogSize; ++i) {
    const AttributeRow& row = attribs::Row(static_cast<Attribute>(i));
    SCOPED_TRACE(i);
    EXPECT_EQ(gAttribCatalog[i].Code, S(row.code));
    EXPECT_EQ(gAttribCatalog[i].Caption, S(row.titleBlock.caption));
    EXPECT_EQ(gAttribCatalog[i].FieldNumber, QString::number(row.titleBlock.fieldNumber));
  }
  EXPECT_EQ(gAttribCatalog[0].Code, QStringLiteral("PROJ"));
  EXPECT_EQ(gAttribCatalog[43].Code, QStringLiteral("APLU"));
  gAttribCatalog = {};
}

// The record's member of a code is "a" and the code with only its first letter capital, but for
// seven codes (OBLU: ObozLU; L1 to L3: the letter cells; INDE, the second change row and APLU:
// none).
TEST(AttributeRows, MembersOfTheCodesFollowTheNamingRule) {
  const QSet<QString> none = {"INDE", "IZME2", "IZMK2", "IZML2", "NDOC2", "IZMD2", "APLU"};
  for (const AttributeRow& row : attribs::kRows) {
    if (!row.code) continue;
    const QString code = S(row.code);
    SCOPED_TRACE(code.toStdString());
    QString expected = u'a' + code.left(1) + code.mid(1).toLower();
    if (code == u"OBLU") expected = QStringLiteral("ObozLU");
    if (code.size() == 2 && code.startsWith(u'L')) expected = QStringLiteral("aLit") + code.mid(1);
    if (none.contains(code)) expected.clear();
    EXPECT_EQ(S(row.member), expected);
    EXPECT_EQ(row.faces == attribs::kNoFaces, expected.isEmpty());
  }
}

TEST(AttributeRows, DefaultsAreTheTwentyFourColumnsOfTheComputersRow) {
  QSet<QString> columns;
  for (const AttributeRow& row : attribs::kRows)
    if (row.setts != Default::None) columns.insert(S(row.docus.column));
  const QSet<QString> expected = {"PROJ", "PERV", "OBOZ", "ADDB", "JOB7", "JOB8", "JOB9", "DESI",
                                  "CHEC", "TCON", "ADDF", "NCON", "APPR", "FAM7", "FAM8", "FAM9",
                                  "NAIM", "MATE", "LITE", "FIRM", "ATOP", "ALIT", "ADOC", "ICUS"};
  EXPECT_EQ(columns, expected);
}
