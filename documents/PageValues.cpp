// The value writers of the page builders: a cell shows an attribute either through a formula into
// the document's row of the list sheet or, when the document has no list row, as the attribute's
// text written literally. A typed text is never made part of a formula: «=2+2» or «"Пуск"»
// typed as a post stays exactly that text.

#include <QRegularExpression>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

bool clsOstrim::IsSpisRef(const QString& sText) {
  // What SpisRef makes of a list row and a located column; column 0 (a heading the list sheet
  // lacks) names no cell.
  static const QRegularExpression kRef(u"^=список!R[1-9][0-9]*C[1-9][0-9]*$"_s);
  return kRef.match(sText).hasMatch();
}

QString clsOstrim::RefOrText(const clsAttDoc* oAD, attribs::Attribute attribute) {
  if (!oAD) return QString();
  const QString current = oAD->value(attribute, attribs::Face::Current);
  const QString ref = oAD->value(attribute, attribs::Face::Ref);
  // Without a reference the getter gives the current text, which may look like one by chance.
  if (ref != current && IsSpisRef(ref)) return ref;
  return current;
}

void clsOstrim::PutRefOrText(const xl::Range& oCell, const QString& sRefOrText) {
  const xl::Range first = oCell.cells(1, 1);
  if (IsSpisRef(sRefOrText))
    first.setFormulaR1C1(sRefOrText);
  else
    first.setValueLiteral(QString(sRefOrText).replace(vb::kCrLf, vb::kLf));
}

void clsOstrim::PutUpper(const xl::Range& oCell, const QString& sRefOrText) {
  const xl::Range first = oCell.cells(1, 1);
  if (IsSpisRef(sRefOrText))
    first.setFormulaR1C1(u"=UPPER("_s + sRefOrText.mid(1) + u")"_s);
  else
    first.setValueLiteral(QString(sRefOrText).replace(vb::kCrLf, vb::kLf).toUpper());
}

void clsOstrim::PutChangeValue(const xl::Range& oCell, const QString& sIzml, const QString& sValue) {
  if (sValue.isEmpty()) return;
  if (IsSpisRef(sIzml) && IsSpisRef(sValue))
    oCell.cells(1, 1).setFormulaR1C1(IzmFormula(sIzml, sValue));
  else
    oCell.cells(1, 1).setValueLiteral(sValue);
}

void clsOstrim::PutFirstUse(const clsAttDoc* oAD, const xl::Range& oCell, bool bProjNameBottomLeft) {
  if (!oAD) return;
  const QString perv = RefOrText(oAD, attribs::Attribute::Perv);
  const QString projRef = u"="_s + oAD->aProjRef();  // kept without its "="
  const xl::Range first = oCell.cells(1, 1);
  if (IsSpisRef(perv)) {
    if (!bProjNameBottomLeft && IsSpisRef(projRef))
      first.setFormulaR1C1(ConcatFormula(perv, projRef.mid(1)));
    else
      first.setFormulaR1C1(perv);
    return;
  }
  // No list row: the texts themselves, never as a formula.
  const QString p = oAD->aPerv();
  const QString j = bProjNameBottomLeft ? QString() : oAD->aProj();
  const QString text = !p.isEmpty() && !j.isEmpty() ? p + u"     "_s + j : p.isEmpty() ? j : p;
  if (!text.isEmpty()) first.setValueLiteral(text);
}

void clsOstrim::PutProject(const clsAttDoc* oAD, const xl::Range& oCell) {
  if (!oAD) return;
  const QString projRef = u"="_s + oAD->aProjRef();  // kept without its "="
  if (IsSpisRef(projRef))
    oCell.cells(1, 1).setFormulaR1C1(projRef);
  else if (!oAD->aProj().isEmpty())
    oCell.cells(1, 1).setValueLiteral(oAD->aProj());
}
