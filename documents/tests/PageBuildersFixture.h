#pragma once
// The fixture of the page-builder tests: the list-sheet fixture with a document worksheet in
// data-entry shape (a heading row, 22 content rows and content after them), a full attribute
// record written to the list sheet, and access to the builders.

#include "attributes/clsAttDoc.h"
#include "documents/tests/ListSheetFixture.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/Window.h"

struct PageBuildersTestAccess {
  static void PageA4First(clsOstrim& o, const xl::Worksheet& ws, const clsAttDoc* ad, const QString& type,
                          bool acco, const QString& font, const QString& logo9 = QString(),
                          const QString& logo27 = QString()) {
    o.CurrentSheet(ws);
    o.PageA4First(ad, type, acco, font, logo9, logo27);
  }
  static void FormingLR(clsOstrim& o, const xl::Worksheet& ws, const xl::Range& block, const clsAttDoc* ad,
                        qint32 n, qint32 ext, qint32 in, bool acco, const QString& font, bool lined,
                        qint16 sepa) {
    o.CurrentSheet(ws);
    o.FormingLR(block, ad, n, 36, ext, in, acco, font, lined, sepa, QStringLiteral("V32"));
  }
  static void FormingTitlePage(clsOstrim& o, const xl::Worksheet& ws, const xl::Range& block,
                               const clsAttDoc* ad, qint32 ext, bool acco, const QString& font) {
    o.CurrentSheet(ws);
    o.FormingTitlePage(block, ad, 1, 36, ext, acco, true, font);
  }
  static bool IsSpisRef(const QString& t) { return clsOstrim::IsSpisRef(t); }
  static QString RefOrText(const clsAttDoc* ad, attribs::Attribute a) { return clsOstrim::RefOrText(ad, a); }
  static void PutRefOrText(const xl::Range& c, const QString& t) { clsOstrim::PutRefOrText(c, t); }
  static void PutUpper(const xl::Range& c, const QString& t) { clsOstrim::PutUpper(c, t); }
};

namespace ostrim_test {

using A = PageBuildersTestAccess;

class PageBuildersFixture : public ListSheetFixture {
 protected:
  void SetUp() override {
    ListSheetFixture::SetUp();
    // Data entry after the side columns were inserted: heading, 22 content rows, then content
    // for the next sheets.
    doc.range(u"A1"_qs).clear();
    doc.range(u"C1"_qs).setValueLiteral(u"Поз."_qs);
    for (int r = 2; r <= 25; ++r) doc.cells(r, 3).setValueLiteral(u"строка %1"_qs.arg(r - 1));
    for (int r = 1; r <= 25; ++r) doc.rows(r).setRowHeight(r == 1 ? 40 : 26);
    // As the A4 former leaves the window: zero values are not shown.
    doc.view().setDisplayZeros(false);
  }

  // A record with every value the builders show; the name has two lines.
  static clsAttDoc Record() {
    clsAttDoc ad;
    const std::pair<QString, QString> plain[] = {
        {u"aProj"_qs, u"ПР-7"_qs},
        {u"aPerv"_qs, u"АБВГ.654321.002"_qs},
        {u"aIzme"_qs, u"2"_qs},
        {u"aIzml"_qs, u"3"_qs},
        {u"aNdoc"_qs, u"АБВГ.15-24"_qs},
        {u"aIzmd"_qs, u"12.03.24"_qs},
        {u"aDesi"_qs, u"Иванов"_qs},
        {u"aChec"_qs, u"Петров"_qs},
        {u"aAddb"_qs, u"Т. контр."_qs},
        {u"aAddf"_qs, u"Сидоров"_qs},
        {u"aNcon"_qs, u"Смирнова"_qs},
        {u"aAppr"_qs, u"Кузнецов"_qs},
        {u"aDesd"_qs, u"01.02.24"_qs},
        {u"aChed"_qs, u"02.02.24"_qs},
        {u"aAddd"_qs, u"03.02.24"_qs},
        {u"aNcod"_qs, u"04.02.24"_qs},
        {u"aAppd"_qs, u"05.02.24"_qs},
        {u"aOboz"_qs, u"АБВГ.123456.001"_qs},
        {u"aSpra"_qs, u"СП-1"_qs},
        {u"aAlit"_qs, u"Утв. лит."_qs},
        {u"aAdoc"_qs, u"Утв. док."_qs},
        {u"aIcus"_qs, u"ЗАК-5"_qs},
        {u"aInpo"_qs, u"1234"_qs},
        {u"aInpd"_qs, u"06.02.24"_qs},
        {u"aInvz"_qs, u"1200"_qs},
        {u"aIndu"_qs, u"77"_qs},
        {u"aIndd"_qs, u"07.02.24"_qs},
        {u"aAtop"_qs, u"Над графами"_qs},
        {u"TitDepa"_qs, u"Министерство"_qs},
        {u"TitCode"_qs, u"ОКП 12 3456"_qs},
        {u"TitMark"_qs, u"Литера О"_qs},
        {u"TitYear"_qs, u"2024"_qs},
        {u"aPage"_qs, u"1"_qs},
    };
    for (const auto& [name, value] : plain) ad.LetByName(name, value);
    ad.aNaim(u"Корпус\r\nсварной"_qs);
    ad.aLit1(u"О"_qs);
    ad.aFirm(u"ООО Ромашка"_qs);
    ad.aTdoc(u"Спецификация"_qs);
    return ad;
  }

  // The record written to the list sheet (row 2) and its references set.
  clsAttDoc Linked(clsAttDoc ad) {
    MakeSpis();
    Write(ad, doc);
    std::optional<xl::Worksheet> ws = doc;
    ostrim.AttribsRefFromSPIS(ad, ws);
    return ad;
  }

  QString Text(const QString& address) { return doc.range(address).text().value_or(u"<mixed>"_qs); }
  QString Formula(const QString& address) { return doc.range(address).formulaR1C1(); }
  QString MergeOf(const QString& address) { return doc.range(address).mergeArea().address(false, false); }
};

}  // namespace ostrim_test
