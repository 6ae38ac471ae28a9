// clsAttDoc as a whole: construction, Clear, the text methods, and the one title-block attribute
// with a transform of its own, the project (aProj). The other signature, change, first-use and
// approval attributes follow the plain pattern (AttDocFaces.cpp).

#include "attributes/AttDocText.h"
#include "attributes/clsAttDoc.h"
#include "frame/vb/Text.h"

clsAttDoc::clsAttDoc() { Class_Initialize(); }

void clsAttDoc::Class_Initialize() { Clear(); }

// The project index keeps the text before the first "_" when that "_" is not the first
// character: "ABC_12" -> "ABC", "A_B_C" -> "A"; "_ABC" and "ABC" stay whole.
void clsAttDoc::aProj(const QString& newProj) {
  const qsizetype at = vb::InStr(1, newProj, QStringLiteral("_"));
  m_aProj.cur = at >= 2 ? vb::Left(newProj, at - 1) : newProj;
}
QString clsAttDoc::aProj() const { return m_aProj.cur; }
QString clsAttDoc::aProjFirst() const { return m_aProj.first; }
void clsAttDoc::aProjFirst(const QString& newProjFirst) {
  aProj(newProjFirst);
  m_aProj.first = m_aProj.cur;
  m_aProj.ref.clear();
}
bool clsAttDoc::aProjModified() const { return m_aProj.cur != m_aProj.first; }
QString clsAttDoc::aProjRef() const { return m_aProj.refOrCurrent(); }
void clsAttDoc::aProjRef(const QString& newProjRef) { m_aProj.ref = newProjRef; }

// Clear runs the as-read lets with an empty text ("1" for the sheet number through aPageFirst's
// own rule), so current, as-read and reference values are empty and nothing shows as changed.
// It deliberately leaves alone: the as-read values and references of the title-page members
// (only their current values are emptied), aFrmt and aFrmtFirst, aLiteRef, the name's line values
// aNaim1..aNaim3 with their as-read copies, the as-read lines of the document type, material and
// organisation, and the public CodeDoc, LiteProj, TrueMass, TrueScal and AlitProj (the project's
// letter belongs to the workbook, not to one document).
void clsAttDoc::Clear() {
  const QString none;

  aFile(none);
  aShee(none);

  aInpoFirst(none);
  aInpdFirst(none);
  aInvzFirst(none);
  aInduFirst(none);
  aInddFirst(none);
  aPervFirst(none);
  aProjFirst(none);
  aSpraFirst(none);
  aIzmeFirst(none);
  aIzmkFirst(none);
  aIzmlFirst(none);
  aNdocFirst(none);
  aIzmdFirst(none);
  aJob1First(none);
  aJob2First(none);
  aJob3First(none);
  aJob4First(none);
  aJob5First(none);
  aJob6First(none);
  aJob7First(none);
  aJob8First(none);
  aJob9First(none);
  aDesiFirst(none);
  aChecFirst(none);
  aTconFirst(none);
  aAddbFirst(none);
  aAddfFirst(none);
  aNconFirst(none);
  aApprFirst(none);
  aFam7First(none);
  aFam8First(none);
  aFam9First(none);
  aDesdFirst(none);
  aChedFirst(none);
  aTcodFirst(none);
  aAdddFirst(none);
  aNcodFirst(none);
  aAppdFirst(none);
  aDat7First(none);
  aDat8First(none);
  aDat9First(none);
  aObozFirst(none);
  aNaimFirst(none);
  aTdocFirst(none);
  aMateFirst(none);

  // The CAD material texts, directly.
  m_aMateMCAD.cur.clear();
  m_aMateMCAD.first.clear();
  m_aDensMCAD.cur.clear();
  m_aMateDBSW.cur.clear();
  m_aHatchStyleKO.cur.clear();

  aLit1First(none);
  aLit2First(none);
  aLit3First(none);

  aPageFirst(QStringLiteral("1"));

  aPagsFirst(none);
  aMassFirst(none);
  aScalFirst(none);
  aFirmFirst(none);

  m_aForm.cur.clear();

  aAtopFirst(none);
  aAlitFirst(none);
  aAdocFirst(none);
  aIcusFirst(none);

  m_aFileNameCAD.cur.clear();

  TitAppr.clear();
  TitAgre.clear();
  TitHead.clear();
  TitReli.clear();

  ObozLUFirst(none);

  WhereUsed.clear();

  TitYes(none);
  TitDepa(none);
  TitCode(none);
  TitMark(none);
  TitYear(none);
  Stamp0(none);
  Post0(none);
  Postf0(none);
  Postd0(none);
  Stamp1(none);
  Post1(none);
  Postf1(none);
  Postd1(none);
  Stamp2(none);
  Post2(none);
  Postf2(none);
  Postd2(none);
  Stamp3(none);
  Post3(none);
  Postf3(none);
  Postd3(none);
  Stamp4(none);
  Post4(none);
  Postf4(none);
  Postd4(none);
  Stamp5(none);
  Post5(none);
  Postf5(none);
  Postd5(none);
}

QString clsAttDoc::SingleLine(const QString& text) { return attributes::text::SingleLine(text); }

void clsAttDoc::OneSpace(QString& text) { attributes::text::OneSpace(text); }
