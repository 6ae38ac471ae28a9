#pragma once
// The fixture of the list-sheet tests: the document-class fixture with a document worksheet
// beside the workbook's first sheet, and access to the class's private list-sheet members.

#include <QRegularExpression>

#include "attributes/clsAttDoc.h"
#include "documents/FormedReading.h"
#include "documents/tests/OstrimFixture.h"
#include "frame/CatalogueServices.h"

struct ListSheetTestAccess {
  static std::optional<xl::Range> RowWithAttribs(clsOstrim& o, std::optional<xl::Worksheet>& ws, bool insert,
                                                 bool& existOnly, qint32& lastCol, bool& events) {
    return o.RowWithAttribs(ws, insert, existOnly, lastCol, events);
  }
  static qint32 ColumnsFromSPIS(clsOstrim& o, const xl::Worksheet& spis) { return o.ColumnsFromSPIS(spis); }
  static std::optional<xl::Worksheet> SheetTreeGet(const clsOstrim& o, const xl::Workbook& b) {
    return o.SheetTreeGet(b);
  }
  static QString ParentFromTree(const clsOstrim& o, const xl::Workbook& b, const QString& t) {
    return o.ParentFromTree(b, t);
  }
  static std::optional<xl::Range> SpisSheetCell(clsOstrim& o, std::optional<xl::Worksheet>& ws) {
    bool events = false;
    return o.SpisSheetCell(ws, events);
  }
  static void RowInsert(clsOstrim& o, const xl::Worksheet& ws, qint32 r, const QString& font,
                        const std::optional<xl::Range>& rng) {
    o.RowInsert(ws, r, font, rng);
  }
  // The rows laid by the fallback reading of a formed sheet (no sheet ends to read it by).
  static void DeleteRowsNot26(clsOstrim& o, const xl::Worksheet& ws, qint32 first) {
    o.CurrentSheet(ws);
    o.DeleteRowsNot26(first, formed::LaidByHeights(ws, first, 1));
  }
  static void UnitPowersSuperscript(const clsOstrim& o, const xl::Range& cell) {
    o.UnitPowersSuperscript(cell);
  }
  static qint32 IspSuffixPos(const clsOstrim& o, const QString& a, const QString& b) {
    return o.IspSuffixPos(a, b);
  }
  static void MultiplyAsDirected(clsOstrim& o, const std::optional<QStringList>& list, const xl::Range& f,
                                 const xl::Range& ob, const xl::Range& pr, qint32& r) {
    o.MultiplyAsDirected(list, f, ob, pr, r);
  }
  static void FormatFromInput(clsOstrim& o, const xl::Range& f, const xl::Range& ob, const xl::Range& pr) {
    o.FormatFromInput(f, ob, pr);
  }
  static void SectionNameFromInput(clsOstrim& o, const xl::Range& n) { o.SectionNameFromInput(n); }
  static QString SumFormula(const QString& r, qint32 n) { return clsOstrim::SumFormula(r, n); }
  static qint32 LineWeightByCode(const QString& c) { return clsOstrim::LineWeightByCode(c); }
  static QString ConcatFormula(const QString& a, const QString& b) { return clsOstrim::ConcatFormula(a, b); }
  static void DocNameUpdate(const xl::Worksheet& ws, const QString& t) { clsOstrim::DocNameUpdate(ws, t); }
  static QString IzmFormula(const QString& c, const QString& v) { return clsOstrim::IzmFormula(c, v); }
  static void PageNumberSet(clsOstrim& o, const xl::Range& r, const QString& font, const QString& text,
                            const QString& ref, qint32 n, const std::optional<xl::Range>& colour) {
    o.PageNumberSet(r, font, text, ref, n, colour);
  }
  static float NaimFontSize(const clsOstrim& o, const QString& n, const QString& f) {
    return o.NaimFontSize(n, f);
  }
  static void ColumnWidthAtoZ(clsOstrim& o, const xl::Worksheet& ws) {
    o.CurrentSheet(ws);
    o.ColumnWidthAtoZ();
  }
};

namespace ostrim_test {

// A parser that takes what follows the last group of three digits (and an execution number) of
// a designation as its document code: «АБВГ.123456.001ПЭ3» has the code «ПЭ3».
class CodeParser : public Commun::CatalogueServices {
 public:
  QString ObozFromString(const QString& sStr, Commun::ObozParts& parts, bool) override {
    parts = Commun::ObozParts();
    static const QRegularExpression form(QStringLiteral("^(\\S*\\.\\d{3}(?:-\\d{2})?)\\s*(\\S*)$"));
    const QRegularExpressionMatch m = form.match(sStr.trimmed());
    if (!m.hasMatch()) return QString();
    parts.sObozProd = m.captured(1);
    parts.sCodeDoc = m.captured(2);
    return parts.sObozProd;
  }
  QString DocumFromNaim(QString&, const QString&, QString*) override { return QString(); }
};

class ListSheetFixture : public OstrimFixture {
 protected:
  void SetUp() override {
    OstrimFixture::SetUp();
    doc = book.addWorksheet(std::nullopt, sheet);
    doc.setName(u"АБВГ.123456.001"_qs);
    doc.range(u"A1"_qs).setValueLiteral(u"Обозначение"_qs);
  }

  // The list sheet after it was made.
  xl::Worksheet Spis() { return *book.findSheet(u"список"_qs); }
  // A cell of the list sheet by row and heading.
  xl::Range SpisCell(qint32 row, const QString& heading) {
    return Spis().cells(row, ostrim.SpisColumn(heading));
  }
  QString Shown(const xl::Range& cell) { return cell.text().value_or(u"<mixed>"_qs); }

  void Write(clsAttDoc& ad, const xl::Worksheet& ws) {
    std::optional<xl::Worksheet> s = ws;
    ostrim.AttribsToSPIS(s, ad, u"Arial"_qs, false);
  }
  bool Read(clsAttDoc& ad, const xl::Worksheet& ws) {
    std::optional<xl::Worksheet> s = ws;
    bool events = false;
    return ostrim.AttribsFromSPIS(ad, s, nullptr, events);
  }
  // Makes the list sheet (as reading does) so that writing finds it.
  void MakeSpis() {
    bool events = false;
    ASSERT_TRUE(ostrim.FindSPISOK(book, u"Arial"_qs, false, events).has_value());
  }

  xl::Worksheet doc;
};

}  // namespace ostrim_test
