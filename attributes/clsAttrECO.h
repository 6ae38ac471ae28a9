#pragma once
// clsAttrECO: the record of one change notice ("ИИ"): its number and the parts it is built from
// (code, number, number in the kit, count of the kit, year, the Ж mark, the suffix), its dates and
// persons, the texts of the notice form and seven signature rows; and the functions that take a
// notice number apart or build it from its parts (EcoByParts).
//
// Naming as in clsAttDoc: a getter and its let share the member's name, the let taking
// "new" + the name without its leading "a" (aEco / newEco). Public variables are data members.
// Every member answers by its exact name as well (the database layer calls "EcoByParts" by name
// on the record it is given); an unknown name throws platform::Error.
//
// Nothing here reports a failure of its own; the lets of aEcoID and OrderBy throw a conversion
// error (platform::Error 13) on a text that is not a number, which the caller's handler reports.
//
// Owns: its texts. One shared instance lives for the whole run.

#include <QString>
#include <QVariant>
#include <QVariantList>

#include "attributes/ByName.h"
#include "attributes/EcoMembers.h"

// clang-format off
#define OSTRIM_ECO_DECL(kind, name, stem) OSTRIM_ECO_DECL_##kind(name, stem)
#define OSTRIM_ECO_DECL_Var(name, stem) QString name;
#define OSTRIM_ECO_DECL_Prop(name, stem) QString name() const; void name(const QString& new##stem);
#define OSTRIM_ECO_DECL_Text(name, stem) OSTRIM_ECO_DECL_Prop(name, stem)
#define OSTRIM_ECO_DECL_Zero(name, stem) OSTRIM_ECO_DECL_Prop(name, stem)
#define OSTRIM_ECO_DECL_Renew(name, stem) OSTRIM_ECO_DECL_Prop(name, stem)
#define OSTRIM_ECO_DECL_Own(name, stem) OSTRIM_ECO_DECL_Prop(name, stem)
#define OSTRIM_ECO_DECL_GetText(name, stem) QString name() const;
#define OSTRIM_ECO_DECL_GetBool(name, stem) bool name() const;

#define OSTRIM_ECO_STORE(kind, name, stem) OSTRIM_ECO_STORE_##kind(name)
#define OSTRIM_ECO_STORE_Var(name)
#define OSTRIM_ECO_STORE_Text(name) QString m_##name;
#define OSTRIM_ECO_STORE_Zero(name) QString m_##name;
#define OSTRIM_ECO_STORE_Renew(name) QString m_##name;
#define OSTRIM_ECO_STORE_Own(name)
#define OSTRIM_ECO_STORE_GetText(name)
#define OSTRIM_ECO_STORE_GetBool(name)
// clang-format on

class clsAttrECO {
 public:
  // Construction clears the record.
  clsAttrECO();

  OSTRIM_ECO_MEMBERS(OSTRIM_ECO_DECL)

  // ---- Parsers of a notice number; each gives an empty text for an empty number. ----
  // Code part ("АБВГ.123-23" -> "АБВГ", "АБВГ.12Д-45" -> "АБВГ.12Д", "12.7.4/10" -> "12").
  QString EcoCode(const QString& sEco) const;
  // Number part; sDelimiter receives the character before it, "-" or "." ("" when none is found).
  QString EcoNumber(const QString& sEco, QString& sDelimiter) const;
  // Number in the kit, "/", count of the kit ("1/1" without a kit). With an empty argument it
  // works on the stored whole number, first filled from aEco when it is empty.
  QString EcoFraction(const QString& sEco);
  // The number without its kit fraction ("АБВГ.123.2/3-23" -> "АБВГ.123-23").
  QString EcoWithoutFraction(const QString& sEco) const;
  // The notice is the last of its kit (also true without a kit).
  bool EcoWithLastFraction(const QString& sEco) const;
  QString EcoNumberInKit(const QString& sEco) const;
  QString EcoCountInKit(const QString& sEco) const;
  QString EcoYear(const QString& sEco) const;
  QString EcoZhio(const QString& sEco) const;
  QString EcoSuff(const QString& sEco) const;
  QString EcoDSP(const QString& sEco) const;

  // Builds a notice number from its parts; the arguments are read only.
  //   "АБВГ", "123", "2", "3", "23", "", "", ""   -> "АБВГ.123.2/3-23"
  //   "АБВГ.12Д", "45", "", "", "23", "", "", ""  -> "АБВГ.12Д-45"
  QString EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit, const QString& sCkit,
                     const QString& sYear, const QString& sZhio, const QString& sSuff,
                     const QString& sDSP) const;

  // Empties every stored text and public variable; the id becomes 0 and OrderBy "0".
  void Clear();

  // Late binding, as clsAttDoc's.
  QVariant GetByName(const QString& name) const;
  void LetByName(const QString& name, const QVariant& value);
  QVariant CallByName(const QString& name, QVariantList& args);
  static const attributes::MemberTable<clsAttrECO>& Members();

 private:
  QString fraction(const QString& sEco) const;

  OSTRIM_ECO_MEMBERS(OSTRIM_ECO_STORE)
  QString m_eco;  // the whole number as stored
  qint32 m_ecoId = 0;
  QString m_created, m_creator, m_attrModifiedAt, m_attrModifiedBy;
  QString m_code, m_numb, m_nkit, m_ckit, m_year, m_zhio, m_suff;
  QString m_orderBy;
};
