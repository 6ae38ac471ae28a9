// The document table and the per-computer defaults over the catalogue of attributes: every
// column a row names is in the schema, a document inserted and read back returns every column the
// reader reads, and every default is taken into its attribute.

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/SchemaCatalog.h"
#include "database/tests/DbTestSupport.h"
#include "frame/attribs/AttributeRows.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;
using attribs::AttributeRow;
using attribs::DocusRead;
using attribs::Face;
using dbtest::DesiDocDBTest;

namespace {

QString S(const char16_t* text) { return QString::fromUtf16(text); }

// A value of its own for the column; the letters go into their three cells.
void Fill(clsAttDoc& record, const AttributeRow& row) {
  if (row.docus.read == DocusRead::Letters) {
    record.aLit1(u"О1"_s);
    record.aLit2(u"А"_s);
    record.aLit3(u"Б"_s);
    return;
  }
  record.setValue(row.id, Face::Current, u"знач. "_s + S(row.docus.column));
}

class DocusCatalogue : public DesiDocDBTest {};

}  // namespace

TEST(DocusCatalogueSchema, EveryColumnOfTheCatalogueIsInTheSchema) {
  const database::SchemaCatalog& schema = database::SchemaCatalog::instance();
  int columns = 0;
  for (const AttributeRow& row : attribs::kRows) {
    if (!row.docus.column) continue;
    ++columns;
    EXPECT_TRUE(schema.hasColumn(u"DOCUS"_s, S(row.docus.column))) << S(row.docus.column).toStdString();
    if (row.setts != attribs::Default::None) {
      EXPECT_TRUE(schema.hasColumn(u"SETTS"_s, S(row.docus.column))) << S(row.docus.column).toStdString();
    }
  }
  // Every column of DOCUS but the key, the technical requirements and the stamps of the row.
  EXPECT_EQ(columns, schema.columns(u"DOCUS"_s).size() - 5);
}

TEST_F(DocusCatalogue, AnInsertedDocumentReadsBackEveryColumnTheReaderReads) {
  clsAttDoc written;
  for (const AttributeRow& row : attribs::kRows)
    if (row.docus.column) Fill(written, row);
  ASSERT_TRUE(db.AttribsToDB(written, u"PC-1"_s, QString()));

  clsAttDoc read;
  read.aOboz(written.aOboz());
  read.aIzme(written.aIzme());
  db.AttribsFromDOCUS(read, u"Excel"_s);
  for (const AttributeRow& row : attribs::kRows) {
    if (!row.docus.column) continue;
    const QString column = S(row.docus.column);
    SCOPED_TRACE(column.toStdString());
    // The insert writes the current value of every column.
    EXPECT_EQ(scalar(u"SELECT %1 FROM DOCUS"_s.arg(column)).toString(), written.value(row.id, Face::Current));
    switch (row.docus.read) {
      case DocusRead::Value:
        EXPECT_EQ(read.value(row.id, Face::Current), written.value(row.id, Face::Current));
        break;
      case DocusRead::Letters:
        EXPECT_EQ(read.aLit1(), u"О1"_s);
        EXPECT_EQ(read.aLit2(), u"А"_s);
        EXPECT_EQ(read.aLit3(), u"Б"_s);
        break;
      case DocusRead::None:
        EXPECT_EQ(read.value(row.id, Face::Current), QString()) << "a column the reader leaves alone";
        break;
    }
  }
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(DocusCatalogue, EveryDefaultOfTheComputersRowIsTaken) {
  exec(u"INSERT INTO SETTS (CMPU) VALUES ('PC-1')"_s);
  for (const AttributeRow& row : attribs::kRows) {
    if (row.setts == attribs::Default::None) continue;
    const QString value =
        row.setts == attribs::Default::Letters ? u"О1,А,Б"_s : u"умолч. "_s + S(row.docus.column);
    exec(u"UPDATE SETTS SET %1 = :v WHERE CMPU = 'PC-1'"_s.arg(S(row.docus.column)), {{u":v"_s, value}});
  }
  clsAttDoc record;
  db.AttribsGetByDefault(record, u"PC-1"_s, false);
  for (const AttributeRow& row : attribs::kRows) {
    if (row.setts == attribs::Default::None) continue;
    SCOPED_TRACE(S(row.docus.column).toStdString());
    if (row.setts == attribs::Default::Letters)
      EXPECT_EQ(record.aLite(), u"О1,А,Б"_s);
    else
      EXPECT_EQ(record.value(row.id, Face::Current), u"умолч. "_s + S(row.docus.column));
    EXPECT_TRUE(record.isModified(row.id)) << "a default is a change";
  }
}
