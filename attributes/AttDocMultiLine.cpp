// The designation text of the log and the attributes whose text may run over several lines of the
// title block: name (aNaim), document type (aTdoc), material (aMate) and organisation (aFirm),
// with the material's CAD library texts.
//
// The name is kept as given; its line values aNaim1..aNaim3 are separate and never derived.
// The document type, material and organisation are split into three current lines on every set
// (SplitToLines); their one-line forms join those lines (JoinBySpace), and their changed flags
// compare that one-line form with the one-line as-read text, so moving a line break or doubling a
// blank is no change. Their as-read lets store the text as given (an LF text stays LF there, while
// the current text holds CR LF).

#include "attributes/AttDocText.h"
#include "attributes/clsAttDoc.h"
#include "frame/vb/Number.h"

using namespace attributes::text;

namespace {

// A material "starts with a workpiece" when it begins with "Загот", in any letter case
// ("заготовка 40х40 ГОСТ 2590"); a workpiece has no material of its own in a CAD library.
bool isWorkpiece(const QString& material) {
  return material.startsWith(QStringLiteral("Загот"), Qt::CaseInsensitive);
}

}  // namespace

// "АБВГ.301.001", change "2", name "Корпус\r\nверхний" -> "АБВГ.301.001(2) Корпус верхний".
QString clsAttDoc::ObozIzmeNaim() const {
  QString text = m_aOboz.cur;
  if (!m_aIzme.cur.isEmpty()) text += u'(' + m_aIzme.cur + u')';
  text += u' ' + m_aNaim.cur;
  return SingleLine(text);
}

// ---- Name ----

QString clsAttDoc::aNaim() const { return m_aNaim.cur; }
void clsAttDoc::aNaim(const QString& newNaim) { m_aNaim.cur = newNaim; }
QString clsAttDoc::aNaimFirst() const { return m_aNaim.first; }
void clsAttDoc::aNaimFirst(const QString& newNaimFirst) {
  aNaim(newNaimFirst);
  m_aNaim.first = newNaimFirst;
  m_aNaim.ref.clear();
}
bool clsAttDoc::aNaimModified() const { return SingleLine(m_aNaim.cur) != SingleLine(m_aNaim.first); }
QString clsAttDoc::aNaimRef() const { return m_aNaim.refOrCurrent(); }
void clsAttDoc::aNaimRef(const QString& newNaimRef) { m_aNaim.ref = newNaimRef; }
QString clsAttDoc::aNaimMultiLine() const { return m_aNaim.cur; }
QString clsAttDoc::aNaimSingleLine() const { return SingleLine(m_aNaim.cur); }
QString clsAttDoc::aNaimForDB() const { return SingleLine(m_aNaim.cur); }
QString clsAttDoc::NaimCrLf() const { return CrLfPositions(m_aNaim.cur); }

// ---- Document type ----

void clsAttDoc::aTdoc(const QString& newTdoc) {
  QString text = newTdoc;
  SplitToLines(text, m_aTdoc1.cur, m_aTdoc2.cur, m_aTdoc3.cur);
  m_aTdoc.cur = text;
}
QString clsAttDoc::aTdoc() const { return m_aTdoc.cur; }
QString clsAttDoc::aTdocFirst() const { return m_aTdoc.first; }
void clsAttDoc::aTdocFirst(const QString& newTdocFirst) {
  aTdoc(newTdocFirst);
  m_aTdoc.first = newTdocFirst;
}
bool clsAttDoc::aTdocModified() const { return aTdocDB() != SingleLine(m_aTdoc.first); }
QString clsAttDoc::aTdocDB() const { return JoinBySpace(m_aTdoc1.cur, m_aTdoc2.cur, m_aTdoc3.cur); }
QString clsAttDoc::TdocCrLf() const { return CrLfPositions(m_aTdoc.cur); }

// ---- Material ----

void clsAttDoc::aMate(const QString& newMate) {
  QString text = newMate;
  SplitToLines(text, m_aMate1.cur, m_aMate2.cur, m_aMate3.cur);
  m_aMate.cur = text;
}
// With no whole text (only the line values were set) the lines make the text.
QString clsAttDoc::aMate() const {
  return m_aMate.cur.isEmpty() ? JoinByCrLf(m_aMate1.cur, m_aMate2.cur, m_aMate3.cur) : m_aMate.cur;
}
QString clsAttDoc::aMateFirst() const {
  return m_aMate.first.isEmpty() ? JoinByCrLf(m_aMate1.first, m_aMate2.first, m_aMate3.first) : m_aMate.first;
}
void clsAttDoc::aMateFirst(const QString& newMateFirst) {
  aMate(newMateFirst);
  m_aMate.first = newMateFirst;
}
bool clsAttDoc::aMateModified() const { return aMateForDB() != SingleLine(m_aMate.first); }
// Reading the one-line material of a workpiece drops the stored CAD material name for good, so
// a workpiece is never written to the database with a library material.
QString clsAttDoc::aMateForDB() const {
  const QString joined = JoinBySpace(m_aMate1.cur, m_aMate2.cur, m_aMate3.cur);
  if (isWorkpiece(joined)) m_aMateMCAD.cur.clear();
  return joined;
}
QString clsAttDoc::MateCrLf() const { return CrLfPositions(m_aMate.cur); }

// The CAD material name reads as empty while the material is a workpiece, without changing it.
QString clsAttDoc::aMateMCAD() const { return isWorkpiece(m_aMate.cur) ? QString() : m_aMateMCAD.cur; }
void clsAttDoc::aMateMCAD(const QString& newMateMCAD) { m_aMateMCAD.cur = newMateMCAD; }
QString clsAttDoc::aMateMCADFirst() const { return m_aMateMCAD.first; }
void clsAttDoc::aMateMCADFirst(const QString& newMateMCADFirst) {
  aMateMCAD(newMateMCADFirst);
  m_aMateMCAD.first = newMateMCADFirst;
}

// The density reads only when it is a number by the locale's rules ("7850"; not "сталь").
QString clsAttDoc::aDensMCAD() const { return vb::IsNumeric(m_aDensMCAD.cur) ? m_aDensMCAD.cur : QString(); }
void clsAttDoc::aDensMCAD(const QString& newDensMCAD) { m_aDensMCAD.cur = newDensMCAD; }

// ---- Organisation ----

void clsAttDoc::aFirm(const QString& newFirm) {
  QString text = newFirm;
  SplitToLines(text, m_aFirm1.cur, m_aFirm2.cur, m_aFirm3.cur);
  m_aFirm.cur = text;
}
QString clsAttDoc::aFirm() const {
  return m_aFirm.cur.isEmpty() ? JoinByCrLf(m_aFirm1.cur, m_aFirm2.cur, m_aFirm3.cur) : m_aFirm.cur;
}
QString clsAttDoc::aFirmFirst() const { return m_aFirm.first; }
void clsAttDoc::aFirmFirst(const QString& newFirmFirst) {
  aFirm(newFirmFirst);
  m_aFirm.first = newFirmFirst;
  m_aFirm.ref.clear();
}
bool clsAttDoc::aFirmModified() const { return aFirmForDB() != SingleLine(m_aFirm.first); }
QString clsAttDoc::aFirmRef() const { return m_aFirm.refOrCurrent(); }
void clsAttDoc::aFirmRef(const QString& newFirmRef) { m_aFirm.ref = newFirmRef; }
QString clsAttDoc::aFirmForDB() const { return JoinBySpace(m_aFirm1.cur, m_aFirm2.cur, m_aFirm3.cur); }
QString clsAttDoc::FirmCrLf() const { return CrLfPositions(m_aFirm.cur); }
