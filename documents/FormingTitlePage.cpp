// The title page of a formed document: department, approval-sheet note, classifier code and
// special marks, the six approval blocks, the name in capitals, the document kind, the
// designation in capitals and the year, with the stamp rows of a next sheet and the frame.
//
// Department, code, marks, designation and every other value follow the list sheet like the
// stamps do; only the document kind is a text of forming time, the list sheet having no column
// for it.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/RangeFormat.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

// One approval block: block number and its five ranges, then the post cell of its pair row.
struct Official {
  int k;
  const char16_t *stamp, *post, *posts, *postf, *postd;
};
// Laid in this order; a pair (right, left) shares the row that a two-line post widens.
const Official kTop[] = {{0, u"Q7:Z7", u"Q8:Z8", u"Q9:R9", u"S9:Z9", u"Q10:Z10"},
                         {1, u"D7:O7", u"D8:O8", u"D9:H9", u"I9:P9", u"D10:P10"}};
const Official kMiddle[] = {{2, u"Q19:Z19", u"Q20:Z20", u"Q21:R21", u"S21:Z21", u"Q22:Z22"},
                            {4, u"D19:O19", u"D20:O20", u"D21:H21", u"I21:P21", u"D22:P22"}};
const Official kBottom[] = {{3, u"Q25:Z25", u"Q26:Z26", u"Q27:R27", u"S27:Z27", u"Q28:Z28"},
                            {5, u"D25:O25", u"D26:O26", u"D27:H27", u"I27:P27", u"D28:P28"}};

QString S(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace

void clsOstrim::FormingTitlePage(const xl::Range& oBlock, const clsAttDoc* oAD, qint32 /*nUnused*/,
                                 qint32 nHeight, qint32 wExt, bool bAccoFields, bool bStampRows,
                                 const QString& sFontName) {
  const auto at = [&](const QString& address) { return oBlock.range(address); };
  const auto value = [&](Attribute attribute) { return RefOrText(oAD, attribute); };
  const auto cell = [&](const QString& address, xl::XlHAlign h) {
    const xl::Range r = at(address);
    r.setHorizontalAlignment(h);
    r.merge();
    return r;
  };

  oBlock.font().setSize(FontSizeByFontName(sFontName, 12, 14, 16, 14, 0));
  oBlock.rows(1).font().setSize(FontSizeByFontName(sFontName, 10, 10, 12, 12, 0));

  const xl::Range depa = cell(u"D2:Y3"_s, xl::XlHAlign::Center);
  PutRefOrText(depa, value(Attribute::TitDepa));
  depa.setVerticalAlignment(xl::XlVAlign::Center);
  depa.setWrapText(true);

  const xl::Range note = cell(u"D4:P5"_s, xl::XlHAlign::Left);
  PutRefOrText(note, value(Attribute::ObozLU));
  note.setVerticalAlignment(xl::XlVAlign::Center);
  note.setWrapText(true);
  // A document approved by an approval sheet shows the note instead of approval blocks.
  const bool bOfficials = note.cells(1, 1).text().value_or(QString()).isEmpty();

  const xl::Range code = cell(u"D6:P6"_s, xl::XlHAlign::Left);
  PutRefOrText(code, value(Attribute::TitCode));
  code.setVerticalAlignment(xl::XlVAlign::Center);
  const xl::Range mark = cell(u"Q6:Y6"_s, xl::XlHAlign::Left);
  PutRefOrText(mark, value(Attribute::TitMark));
  mark.setVerticalAlignment(xl::XlVAlign::Center);

  const auto lay = [&](const Official(&pair)[2], int postRow) {
    for (const Official& o : pair) {
      const auto block = [&](Attribute first) { return value(attribs::Nth(first, o.k)); };
      TitlePageOfficialAdd(at(S(o.stamp)), block(Attribute::Stamp0), at(S(o.post)), block(Attribute::Post0),
                           at(S(o.posts)), at(S(o.postf)), block(Attribute::Postf0), at(S(o.postd)),
                           block(Attribute::Postd0));
    }
    // A post of two lines in either block widens both posts of the pair by one row.
    const QString right = VarToText(at(u"Q%1"_s.arg(postRow)).value2(), false);
    const QString left = VarToText(at(u"D%1"_s.arg(postRow)).value2(), false);
    if (!right.contains(u'\n') && !left.contains(u'\n')) return;
    oBlock.rows(postRow + 1).entireRow().insert();
    TitlePagePostRangeMerge(at(u"Q%1:Z%2"_s.arg(postRow).arg(postRow + 1)), sFontName);
    TitlePagePostRangeMerge(at(u"D%1:O%2"_s.arg(postRow).arg(postRow + 1)), sFontName);
  };
  if (bOfficials) lay(kTop, 8);

  const xl::Range naim = cell(u"D13:Y14"_s, xl::XlHAlign::Center);
  PutUpper(naim, value(Attribute::Naim));
  naim.setVerticalAlignment(xl::XlVAlign::Bottom);
  naim.setWrapText(true);
  const xl::Range kind = cell(u"D15:Y15"_s, xl::XlHAlign::Center);
  kind.cells(1, 1).setValueLiteral(oAD ? QString(oAD->aTdoc()).replace(vb::kCrLf, vb::kLf) : QString());
  kind.setVerticalAlignment(xl::XlVAlign::Bottom);
  const xl::Range oboz = cell(u"D16:Y16"_s, xl::XlHAlign::Center);
  PutUpper(oboz, value(Attribute::Oboz));
  oboz.setHorizontalAlignment(xl::XlHAlign::Center);

  if (bOfficials) {
    lay(kMiddle, 20);
    lay(kBottom, 26);
  }

  const xl::Range year = cell(u"D31:Y31"_s, xl::XlHAlign::Center);
  PutRefOrText(year, value(Attribute::TitYear));
  year.setVerticalAlignment(xl::XlVAlign::Center);

  for (int i = 2; i <= 31; ++i) oBlock.rows(i).setRowHeight(i % 2 == 0 ? 26.5 : 25.5);

  if (bStampRows) PageA4NextStamp(oBlock, 1, oAD, sFontName, true, QString());
  const auto continuous = static_cast<xl::XlLineStyle>(LineStyleContinuous());
  const auto weight = static_cast<xl::XlBorderWeight>(wExt);
  if (bAccoFields) {
    const xl::Range side = at(u"A%1:B%2"_s.arg(nHeight - 18).arg(nHeight - 1));
    side.borders().setLineStyle(continuous);
    side.borders().setWeight(weight);
  }
  CopiedFormatRow(oBlock.rows(nHeight));
  const xl::Range frame = at(u"C2:Z%1"_s.arg(nHeight - 1));
  for (const xl::XlBordersIndex edge : {xl::XlBordersIndex::EdgeTop, xl::XlBordersIndex::EdgeBottom,
                                        xl::XlBordersIndex::EdgeRight, xl::XlBordersIndex::EdgeLeft}) {
    const xl::Border b = frame.borders(edge);
    b.setLineStyle(continuous);
    b.setWeight(weight);
  }
}
