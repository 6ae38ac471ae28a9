// The data-entry headings of the two installation drawings kept as tables: position,
// designation, name, quantity and note in A1:E1 and the list link in F1. The kinds differ in
// one letter of A1 only: "Поз." of the drawing of equipment installation is all Cyrillic, the
// "Пoз." of the drawing of cable laying has a Latin small o as its second letter. Recognition
// tells them apart by that letter (SignaturesCHU.cpp), so neither text may ever be normalised.

#include "documents/LayoutHelpers.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;

namespace {

const QString kPositionChu = u"Поз."_s;        // П, о (U+043E), з, point
const QString kPositionChu1 = u"П\u006Fз."_s;  // П, o (U+006F), з, point

}  // namespace

bool clsOstrim::ColWidthAndHeadInstallation(const QString& procedure, const QString& position,
                                            const QString& sFontName, bool bBlank) {
  return Commun::GuardWith(
      [&](const QString& description) {
        Commun::ShowPlainMessage(procedure + u": "_s + description, u" Ostrim"_s);
      },
      false,
      [&] {
        const xl::Worksheet ws = layout::RequireSheet(m_currentSheet);

        HeadRangeFormat(ws.cells(), sFontName, bBlank);

        const double widths[] = {6, 35, 32, 5, 15.5};
        for (int c = 0; c < 5; ++c) ws.columns(c + 1).setColumnWidth(widths[c]);
        for (int c : {1, 2, 4, 5}) ws.columns(c).setShrinkToFit(true);

        HyperlinkAdd(ws.range(u"F1"_s), sFontName, QString(), u"'список'!A1"_s, u"список"_s);

        platform::Array2D<xl::Value> captions(1, 5);
        const QString texts[] = {position, u"Обозначение"_s, u"Наименование"_s, u"Кол."_s, u"Примечание"_s};
        for (int c = 0; c < 5; ++c) captions(1, c + 1) = texts[c];
        const xl::Range heading = ws.range(u"A1:E1"_s);
        heading.setValuesLiteral(captions);
        heading.setVerticalAlignment(xl::XlVAlign::Center);

        if (bBlank) {
          ws.range(u"D1"_s).setOrientation(90);
          heading.setHorizontalAlignment(xl::XlHAlign::Center);
        }

        ws.activate();
        return true;
      });
}

bool clsOstrim::ColWidthAndHead_CHU(const QString& sFontName, bool bBlank) {
  return ColWidthAndHeadInstallation(u"ColWidthAndHead_CHU"_s, kPositionChu, sFontName, bBlank);
}

bool clsOstrim::ColWidthAndHead_CHU1(const QString& sFontName, bool bBlank) {
  return ColWidthAndHeadInstallation(u"ColWidthAndHead_CHU1"_s, kPositionChu1, sFontName, bBlank);
}
