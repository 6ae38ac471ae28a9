// The section "Документация": documents in the order of the document types, approval sheets
// after their document, formats updated, entries deleted with their sheets, formats read back.

#include "database/CacheTable.h"
#include "database/DocTypes.h"
#include "specification/tests/SpecFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

// The document types in their order: СБ, Э3, ПЭ3, ВЭ.
CacheTable Types() {
  const QString types[][2] = {{u"СБ"_s, u"Сборочный чертеж"_s},
                              {u"Э3"_s, u"Схема электрическая\r\nпринципиальная"_s},
                              {u"ПЭ3"_s, u"Перечень элементов"_s},
                              {u"ВЭ"_s, u"Ведомость исполнений"_s}};
  CacheTable t(database::tdoc::kColumns, 4);
  for (int k = 0; k < 4; ++k) {
    t(database::tdoc::kCode, k) = types[k][0];
    t(database::tdoc::kTypeMultiLine, k) = types[k][1];
  }
  return t;
}
constexpr int kSB = 0, kE3 = 1, kPE3 = 2, kVE = 3;

class DocumentRows : public SpecFixture {
 protected:
  const CacheTable types = Types();
};

TEST_F(DocumentRows, FirstDocumentBringsItsHeading) {
  for (const Layout& layout : {kSpecA, kSpecB}) {
    SCOPED_TRACE(layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    const int f = layout.firstRow;
    Lay(ws, f, {H(u"Детали"_s), E(), R(u"А4"_s, u"АБВГ.741124.001"_s, u"Вал"_s, u"1"_s), E()});
    EXPECT_TRUE(spec.DocumentAdd(ws, ostrim, u"А1"_s, types, kSB, QString(), true));
    EXPECT_EQ(Rows(ws, f, f + 6),
              (Lines{QString(), u"_Документация"_s, QString(), u"А1|АБВГ.301261.000СБ|Сборочный чертеж||"_s,
                     QString(), u"_Детали"_s, QString()}));
    EXPECT_TRUE(messages->shown().isEmpty());
  }
}

TEST_F(DocumentRows, PlacedInTheOrderOfTheTypes) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {H(u"Документация"_s), E(), R(u"А1"_s, u"АБВГ.301261.000 СБ"_s, u"Сборочный чертеж"_s),
       R(u"А4"_s, u"АБВГ.301261.000ПЭ3"_s, u"Перечень элементов"_s), E(), H(u"Детали"_s)});
  EXPECT_TRUE(spec.DocumentAdd(ws, ostrim, u"A4, A3"_s, types, kE3, QString(), true));
  EXPECT_EQ(Rows(ws, 2, 9),
            (Lines{u"_Документация"_s, QString(), u"А1|АБВГ.301261.000 СБ|Сборочный чертеж||"_s,
                   u"*)|АБВГ.301261.000Э3|Схема электрическая||*) A4, A3"_s, u"||принципиальная||"_s,
                   u"А4|АБВГ.301261.000ПЭ3|Перечень элементов||"_s, QString(), u"_Детали"_s}));
  EXPECT_EQ(ws.rows(5).font().underline(), xl::XlUnderlineStyle::None);

  // Present already: only the format changes.
  EXPECT_TRUE(spec.DocumentAdd(ws, ostrim, u"А3"_s, types, kE3, QString(), true));
  EXPECT_EQ(Rows(ws, 5, 6),
            (Lines{u"А3|АБВГ.301261.000Э3|Схема электрическая||"_s, u"||принципиальная||"_s}));
  QString oboz;
  EXPECT_EQ(spec.SizeFromSpec(ws, u"Документация"_s, oboz, u"Э3"_s), u"А3"_s);
  EXPECT_EQ(oboz, u"АБВГ.301261.000Э3"_s);
}

TEST_F(DocumentRows, ApprovalSheetFollowsItsDocument) {
  frame::settings.PageApprovalNote = u"Размножать по указанию"_s;
  frame::settings.DotBeforeLU = true;
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {H(u"Документация"_s), E(), R(u"А3"_s, u"АБВГ.301261.000Э3"_s, u"Схема электрическая"_s),
       R({}, {}, u"принципиальная"_s), E(), H(u"Детали"_s)});
  EXPECT_TRUE(spec.DocumentAdd(ws, ostrim, u"А4"_s, types, kE3, u"-ЛУ"_s, false));
  EXPECT_EQ(Rows(ws, 2, 10),
            (Lines{u"_Документация"_s, QString(), u"А3|АБВГ.301261.000Э3|Схема электрическая||"_s,
                   u"||принципиальная||"_s,
                   u"А4|АБВГ.301261.000Э3-ЛУ|Схема электрическая||Размножать по указанию"_s,
                   u"||принципиальная.||"_s, u"||Лист утверждения||"_s, QString(), u"_Детали"_s}));
  EXPECT_TRUE(spec.LuExist(ws, u"Э3-ЛУ"_s));
  EXPECT_FALSE(spec.LuExist(ws, u"СБ-ЛУ"_s));

  // A later type goes after the approval sheet and its continuation rows.
  EXPECT_TRUE(spec.DocumentAdd(ws, ostrim, u"А4"_s, types, kPE3, QString(), false));
  EXPECT_EQ(Rows(ws, 9, 10), (Lines{u"А4|АБВГ.301261.000ПЭ3|Перечень элементов||"_s, QString()}));

  // Deleting the document with its suffix takes the approval sheet too.
  spec.DocumentDel(ws, ostrim, u"Документация"_s, u"АБВГ.301261.000 Э3"_s, u"-ЛУ"_s);
  EXPECT_EQ(Rows(ws, 2, 7),
            (Lines{u"_Документация"_s, QString(), u"А4|АБВГ.301261.000ПЭ3|Перечень элементов||"_s, QString(),
                   u"_Детали"_s, QString()}));
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(DocumentRows, VariantDocumentsAreSeenOnlyWhenAsked) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {H(u"Документация"_s), E(), R(u"А4"_s, u"АБВГ.301261.000ВЭ"_s, u"Ведомость исполнений"_s), E(),
       H(u"Детали"_s)});
  // Not looked for: the walk meets nothing and the document goes below the heading.
  EXPECT_TRUE(spec.DocumentAdd(ws, ostrim, u"А4"_s, types, kPE3, QString(), true));
  EXPECT_EQ(Rows(ws, 2, 5), (Lines{u"_Документация"_s, QString(),
                                   u"А4|АБВГ.301261.000ПЭ3|Перечень элементов||"_s, QString()}));
  EXPECT_EQ(Rows(ws, 6, 6), (Lines{u"А4|АБВГ.301261.000ВЭ|Ведомость исполнений||"_s}));
  // Looked for or not, Э3 goes directly before the first later type of the table found, ПЭ3.
  EXPECT_TRUE(spec.DocumentAdd(ws, ostrim, u"А4"_s, types, kE3, QString(), false));
  EXPECT_EQ(Rows(ws, 4, 5),
            (Lines{u"А4|АБВГ.301261.000Э3|Схема электрическая||"_s, u"||принципиальная||"_s}));
}

}  // namespace

namespace {

TEST_F(DocumentRows, FormatsReadBackAndSheetsAlone) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {H(u"Документация"_s), E(),
       R(u"*)"_s, u"АБВГ.301261.000СБ"_s, u"Сборочный чертеж"_s, {}, u"*) A4, A3"_s),
       R(u"А4"_s, u"АБВГ.301261.000СБ-ЛУ"_s, u"Сборочный чертеж"_s), R({}, {}, u"Лист утверждения"_s), E(),
       H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Вал"_s)});
  QString oboz = u"АБВГ.301261.000 СБ"_s;
  EXPECT_EQ(spec.SizeFromSpec(ws, u"Документация"_s, oboz, QString()), u"A4, A3"_s);
  oboz.clear();
  EXPECT_EQ(spec.SizeFromSpec(ws, u"Документация"_s, oboz, u"СБ-ЛУ"_s), u"А4"_s);
  oboz = u"АБВГ.741124.001"_s;
  EXPECT_EQ(spec.SizeFromSpec(ws, u"Документация"_s, oboz, QString()), QString());  // another section
  EXPECT_EQ(spec.SizeFromSpec(ws, u"Детали"_s, oboz, QString()), u"БЧ"_s);

  // The document itself is gone; its approval sheet alone goes with the suffix.
  spec.DocumentDel(ws, ostrim, u"Документация"_s, u"АБВГ.301261.000ВЭ"_s, u"-ЛУ"_s);
  EXPECT_EQ(Rows(ws, 2, 10),
            (Lines{u"_Документация"_s, QString(), u"*)|АБВГ.301261.000СБ|Сборочный чертеж||*) A4, A3"_s,
                   u"А4|АБВГ.301261.000СБ-ЛУ|Сборочный чертеж||"_s, u"||Лист утверждения||"_s, QString(),
                   u"_Детали"_s, QString(), u"БЧ|АБВГ.741124.001|Вал||"_s}));
  spec.DocumentDel(ws, ostrim, u"Документация"_s, u"АБВГ.301261.000"_s, u"СБ-ЛУ"_s);
  EXPECT_EQ(Rows(ws, 2, 7),
            (Lines{u"_Документация"_s, QString(), u"*)|АБВГ.301261.000СБ|Сборочный чертеж||*) A4, A3"_s,
                   QString(), u"_Детали"_s, QString()}));
  // A present document updated to one format: the note is emptied.
  EXPECT_TRUE(spec.DocumentAdd(ws, ostrim, u"А1"_s, Types(), kSB, QString(), true));
  EXPECT_EQ(Rows(ws, 4, 4), (Lines{u"А1|АБВГ.301261.000СБ|Сборочный чертеж||"_s}));
  EXPECT_TRUE(messages->shown().isEmpty());
}

}  // namespace

namespace {

// Names of digits or beginning with "=" stay texts in the name cells of documents and of
// designation entries (also on a list of elements, which has no designation column).
TEST_F(DocumentRows, NamesOfDigitsAndFormulasStayTexts) {
  CacheTable digits = Types();
  digits(database::tdoc::kTypeMultiLine, kSB) = u"2024\r\n=1+2"_s;
  for (const Layout& layout : {kSpecA, kList}) {
    SCOPED_TRACE(layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    QStringList names = {u"0012"_s, u"=A1"_s};
    if (layout.cOb > 0) {
      spec.DocumentAdd(ws, ostrim, u"А4"_s, digits, kSB, QString(), true);
      names << u"2024"_s << u"=1+2"_s;
    }
    spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А4"_s, u"АБВГ.741124.001 0012¶=A1"_s, QString());
    for (const QString& name : names) {
      SCOPED_TRACE(name.toStdString());
      bool found = false;
      for (qint32 r = 1; r <= 40 && !found; ++r) {
        const xl::Value value = ws.cells(r, layout.cNa).value();
        if (!value.isText() || !value.text().startsWith(name)) continue;
        found = true;
      }
      EXPECT_TRUE(found);
    }
  }
}

}  // namespace
