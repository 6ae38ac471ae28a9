// The three letter cells ("Лит.") of a formed title block, filled from the document's one
// letters value: up to three letters joined by commas («О1,,»), or "=" and an R1C1 reference
// to the list-sheet cell that holds such a text.

#include <functional>

#include "documents/Ostrim.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

void TryQuietly(const std::function<void()>& step) {
  try {
    step();
  } catch (...) {
  }
}

bool IsReference(const QString& sLite) { return sLite.startsWith(u'='); }

// The k-th comma-separated piece (from 1), empty when there are fewer pieces.
QString Piece(const QString& sLite, int k) {
  const QStringList pieces = vb::Split(sLite, u","_s);
  return k <= pieces.size() ? pieces.at(k - 1) : QString();
}

}  // namespace

// The formulas pad the referenced text with commas where a missing comma would otherwise give
// an error value, so «О1» shows О1 and two empty places, as the plain text does.
QString clsOstrim::Lit1FromLite(const QString& sLite) {
  if (sLite.isEmpty()) return QString();
  if (!IsReference(sLite)) return Piece(sLite, 1);
  const QString r = sLite.mid(1);
  const QString padded = r + u"&\",\""_s;
  return u"=LEFT("_s + padded + u",FIND(\",\","_s + padded + u")-1)"_s;
}

QString clsOstrim::Lit2FromLite(const QString& sLite) {
  if (sLite.isEmpty()) return QString();
  if (!IsReference(sLite)) return Piece(sLite, 2);
  const QString p = sLite.mid(1) + u"&\",,\""_s;
  return u"=MID("_s + p + u",FIND(\",\","_s + p + u",1)+1,FIND(\",\","_s + p + u",FIND(\",\","_s + p +
         u")+1)-FIND(\",\","_s + p + u")-1)"_s;
}

QString clsOstrim::Lit3FromLite(const QString& sLite) {
  if (sLite.isEmpty()) return QString();
  if (!IsReference(sLite)) return Piece(sLite, 3);
  const QString r = sLite.mid(1);
  return u"=IFERROR(RIGHT("_s + r + u",LEN("_s + r + u")-FIND(\",\","_s + r + u",FIND(\",\","_s + r +
         u")+1)),\"\")"_s;
}

void clsOstrim::LiteIndexSubscript(const xl::Range& cell) {
  TryQuietly([&] {
    const QString v = VarToText(cell.value2(), false);
    // One capital, Cyrillic А..Я (not Ё) or Latin A..Z, and one digit: «О1».
    if (!vb::Like(v, u"[А-ЯA-Z][0-9]"_s)) return;
    cell.characters(2, 1).font().setSubscript(true);
    cell.setVerticalAlignment(xl::XlVAlign::Bottom);
  });
}

void clsOstrim::LitesInsert(const QString& sLite, const xl::Range& oLite1, const xl::Range& oLite2,
                            const xl::Range& oLite3) const {
  const xl::Range* cells[] = {&oLite1, &oLite2, &oLite3};
  for (int k = 0; k < 3; ++k) {
    const xl::Range& cell = *cells[k];
    TryQuietly([&] { cell.font().setSize(cell.font().size() - 1); });
    TryQuietly([&] {
      const QString content = k == 0   ? Lit1FromLite(sLite)
                              : k == 1 ? Lit2FromLite(sLite)
                                       : Lit3FromLite(sLite);
      // Only a reference the program built goes in as a formula; typed letters stay text.
      if (IsReference(sLite) && !content.isEmpty())
        cell.setFormulaR1C1(content);
      else
        cell.setValueLiteral(content);
    });
    TryQuietly([&] { cell.setVerticalAlignment(xl::XlVAlign::Center); });
    TryQuietly([&] { cell.setHorizontalAlignment(xl::XlHAlign::Center); });
    LiteIndexSubscript(cell);
  }
}
