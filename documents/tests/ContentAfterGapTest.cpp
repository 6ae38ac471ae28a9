// Content below a run of 15 or more empty rows after the end of a sheet: every former lays sheets
// for it, so that nothing printed stays outside a sheet, and says so once, naming the cell where
// it starts (as the data-entry sheet has it) and the sheets it stands on.

#include "documents/tests/FormingA4Fixture.h"

using namespace Qt::StringLiterals;

namespace ostrim_test {

namespace {

QString Said(const QString& cell, const QString& sheets) {
  return u"Содержимое ниже пропуска из 15 и более пустых строк начинается в ячейке "_s + cell +
         u"; оно размещено "_s + sheets + u'.';
}

}  // namespace

class FormingPastAGap : public FormedDocumentFixture {};

TEST_F(FormingPastAGap, SaysOnceWhereTheContentStartsAndOnWhichSheets) {
  const struct Case {
    const char* name;
    qint32 sod;
    int firstRow, rows;                             // content rows from firstRow
    int column;                                     // the column the content is typed in
    std::vector<std::pair<QString, QString>> more;  // cells typed below it
    qint32 sheets;                                  // content sheets
    QString said;                                   // empty: nothing is said
  } cases[] = {
      {"A3 register, a stray point",
       DocumentState::VPA_EDIT,
       3,
       10,
       2,
       {{u"K200"_s, u"."_s}},
       8,
       Said(u"K200"_s, u"на листе 8"_s)},
      {"A3 register, content over three sheets",
       DocumentState::VPA_EDIT,
       3,
       10,
       2,
       {{u"K200"_s, u"."_s}, {u"B260"_s, u"Изделие"_s}},
       10,
       Said(u"K200"_s, u"на листах 8–10"_s)},
      {"A3 register, 14 empty rows after the first sheet",
       DocumentState::DP_EDIT,
       3,
       22,
       2,
       {{u"B39"_s, u"Изделие"_s}},
       2,
       QString()},
      {"A3 register, 15 empty rows inside the first sheet",
       DocumentState::DP_EDIT,
       3,
       3,
       2,
       {{u"B21"_s, u"Изделие"_s}},
       1,
       QString()},
      {"A4 specification",
       DocumentState::SPA_EDIT,
       2,
       5,
       5,
       {{u"E200"_s, u"."_s}},
       8,
       Said(u"E200"_s, u"на листе 8"_s)},
      {"group specification",
       DocumentState::SPB_EDIT,
       7,
       10,
       5,
       {{u"E200"_s, u"."_s}},
       12,
       Said(u"E200"_s, u"на листе 12"_s)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages->clear();
    doc = book.addWorksheet();
    doc.setName(u"АБВГ.301261.%1"_s.arg(book.sheetsCount(), 3, 10, QChar(u'0')));
    ad.aOboz(doc.name());
    ASSERT_TRUE(ostrim.DocumentBlank(doc, c.sod, u"Arial"_s, false));
    for (int i = 0; i < c.rows; ++i)
      doc.cells(c.firstRow + i, c.column).setValueLiteral(u"Строка %1"_s.arg(i + 1));
    for (const auto& [cell, text] : c.more) doc.range(cell).setValueLiteral(text);
    Write(ad, doc);

    FormingOptions options;
    options.addLR = false;
    std::optional<xl::Worksheet> ws = doc;
    bool events = false;
    EXPECT_EQ(ostrim.Forming(ad, ws, options, events, nullptr), c.sheets);
    EXPECT_EQ(messages->texts(), c.said.isEmpty() ? QStringList() : QStringList{c.said});
  }
}

}  // namespace ostrim_test
