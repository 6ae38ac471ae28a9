// Letters, mass, scale and the sheet number. The letter cells aLit1..aLit3, the sheet count, the
// sheet formats, the format and the inventory fields follow the plain pattern (AttDocFaces.cpp).
//
// The whole letter (aLite, the list-sheet cell "Лит", the window's letter field) is assembled from
// the three cells: "О1", "", "" -> "О1,,"; all empty -> ",,"; a first cell holding "См." gives the
// two-line "См." CR LF "табл."; a first cell that already holds a whole letter (two commas, as the
// list-sheet transfer loads the whole cell into it) is taken as it is.

#include "attributes/clsAttDoc.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"

namespace {

QString wholeLetter(const QString& cell1, const QString& cell2, const QString& cell3) {
  if (cell1.contains(QStringLiteral("См.")))
    return QStringLiteral("См.") + vb::kCrLf + QStringLiteral("табл.");
  if (vb::Like(cell1, QStringLiteral("*,*,*"))) return cell1;
  const auto noCommas = [](QString cell) { return cell.remove(u','); };
  return noCommas(cell1) + u',' + noCommas(cell2) + u',' + noCommas(cell3);
}

// Mass and scale are compared with every blank removed: "1 250" equals "1250".
QString withoutBlanks(QString text) { return text.remove(u' '); }

}  // namespace

// ---- Whole letter ----

QString clsAttDoc::aLite() const { return wholeLetter(m_aLit1.cur, m_aLit2.cur, m_aLit3.cur); }
QString clsAttDoc::aLiteFirst() const { return wholeLetter(m_aLit1.first, m_aLit2.first, m_aLit3.first); }
bool clsAttDoc::aLiteModified() const { return aLite() != aLiteFirst(); }
QString clsAttDoc::aLiteRef() const { return m_aLite.ref.isEmpty() ? aLite() : m_aLite.ref; }
void clsAttDoc::aLiteRef(const QString& newLiteRef) { m_aLite.ref = newLiteRef; }

// "О1,А," -> "А"; "О1,,"  -> "О1"; ",," -> ""; " , ," -> " " (parts are not trimmed).
QString clsAttDoc::LiteLast(const QString& sLiteString) {
  const QString text = vb::Trim(sLiteString);
  if (text.isEmpty()) return QString();
  const QStringList parts = vb::Split(text, QStringLiteral(","));
  for (qsizetype i = parts.size() - 1; i >= 0; --i) {
    if (!parts.at(i).isEmpty()) return parts.at(i);
  }
  return QString();
}

// ---- Mass and scale ----

QString clsAttDoc::aMass() const { return m_aMass.cur; }
void clsAttDoc::aMass(const QString& newMass) { m_aMass.cur = newMass; }
QString clsAttDoc::aMassFirst() const { return m_aMass.first; }
void clsAttDoc::aMassFirst(const QString& newMassFirst) {
  aMass(newMassFirst);
  m_aMass.first = m_aMass.cur;
}
bool clsAttDoc::aMassModified() const { return withoutBlanks(m_aMass.cur) != withoutBlanks(m_aMass.first); }

QString clsAttDoc::aScal() const { return m_aScal.cur; }
void clsAttDoc::aScal(const QString& newScal) { m_aScal.cur = newScal; }
QString clsAttDoc::aScalFirst() const { return m_aScal.first; }
void clsAttDoc::aScalFirst(const QString& newScalFirst) {
  aScal(newScalFirst);
  m_aScal.first = m_aScal.cur;
}
bool clsAttDoc::aScalModified() const { return withoutBlanks(m_aScal.cur) != withoutBlanks(m_aScal.first); }

// ---- Sheet number of the title sheet ----

QString clsAttDoc::aPage() const { return m_aPage.cur; }
void clsAttDoc::aPage(const QString& newPage) { m_aPage.cur = newPage; }
QString clsAttDoc::aPageFirst() const { return m_aPage.first; }
// An empty as-read sheet number is the first sheet, "1"; a lone blank stays a blank.
void clsAttDoc::aPageFirst(const QString& newPageFirst) {
  aPage(newPageFirst.isEmpty() ? QStringLiteral("1") : newPageFirst);
  m_aPage.first = m_aPage.cur;
  m_aPage.ref.clear();
}
bool clsAttDoc::aPageModified() const { return m_aPage.cur != m_aPage.first; }
QString clsAttDoc::aPageRef() const { return m_aPage.refOrCurrent(); }
void clsAttDoc::aPageRef(const QString& newPageRef) { m_aPage.ref = newPageRef; }
