// clsAttrECO's properties: the whole number and its parts, the dates and persons of the notice,
// the page counts, the renewal flags, the sort choice, and Clear.

#include <QDateTime>

#include <cmath>

#include "attributes/clsAttrECO.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"

// clang-format off
#define OSTRIM_ECO_DEF(kind, name, stem) OSTRIM_ECO_DEF_##kind(name, stem)
#define OSTRIM_ECO_DEF_Var(name, stem)
#define OSTRIM_ECO_DEF_Own(name, stem)
#define OSTRIM_ECO_DEF_GetText(name, stem)
#define OSTRIM_ECO_DEF_GetBool(name, stem)
#define OSTRIM_ECO_DEF_Text(name, stem)                                                     \
  QString clsAttrECO::name() const { return m_##name; }                                     \
  void clsAttrECO::name(const QString& new##stem) { m_##name = new##stem; }
#define OSTRIM_ECO_DEF_Zero(name, stem)                                                     \
  QString clsAttrECO::name() const { return m_##name.isEmpty() ? QStringLiteral("0") : m_##name; } \
  void clsAttrECO::name(const QString& new##stem) { m_##name = new##stem; }
#define OSTRIM_ECO_DEF_Renew(name, stem)                                                    \
  QString clsAttrECO::name() const {                                                        \
    return m_##name == u"1" ? QStringLiteral("1") : QStringLiteral("0");                    \
  }                                                                                         \
  void clsAttrECO::name(const QString& new##stem) { m_##name = new##stem; }
// clang-format on

OSTRIM_ECO_MEMBERS(OSTRIM_ECO_DEF)

namespace {

// A creation time as "dd.mm.yyyy hh:mm". The texts handed over are a date with or without a
// time ("15.01.2024 10:30:00", "2024-01-15T10:30:00") or the database stamp "20240115103000";
// a text that is none of these is kept as given.
QString formatCreated(const QString& text) {
  const QString t = vb::Trim(text);
  if (t.isEmpty()) return text;
  static const char* const kForms[] = {"dd.MM.yyyy H:mm:ss", "dd.MM.yyyy H:mm",     "d.M.yyyy H:mm:ss",
                                       "d.M.yyyy H:mm",      "dd.MM.yyyy",          "d.M.yyyy",
                                       "yyyyMMddHHmmss",     "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss",
                                       "yyyy-MM-dd HH:mm",   "yyyy-MM-dd"};
  for (const char* form : kForms) {
    const QDateTime at = QDateTime::fromString(t, QString::fromLatin1(form));
    if (at.isValid()) return at.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
  }
  return text;
}

}  // namespace

clsAttrECO::clsAttrECO() { Clear(); }

// ---- The whole number and its parts ----

// The number built from the stored parts; while they build nothing, the whole number as stored.
QString clsAttrECO::aEco() const {
  const QString built = EcoByParts(m_code, m_numb, m_nkit, m_ckit, m_year, m_zhio, m_suff, QString());
  return built.isEmpty() ? m_eco : built;
}
void clsAttrECO::aEco(const QString& newEco) { m_eco = newEco; }

QString clsAttrECO::aEcoID() const { return QString::number(m_ecoId); }
void clsAttrECO::aEcoID(const QString& newEcoID) { m_ecoId = vb::CLng(newEcoID); }

// A part's let keeps the part for aEco to build from; its getter reads the part out of the whole
// number as stored, so the two sides meet only through aEco.
QString clsAttrECO::aCode() const { return EcoCode(m_eco); }
void clsAttrECO::aCode(const QString& newCode) { m_code = newCode; }
QString clsAttrECO::aNumb() const {
  QString delimiter;
  return EcoNumber(m_eco, delimiter);
}
void clsAttrECO::aNumb(const QString& newNumb) { m_numb = newNumb; }
QString clsAttrECO::aNKit() const { return EcoNumberInKit(m_eco); }
void clsAttrECO::aNKit(const QString& newNKit) { m_nkit = newNKit; }
QString clsAttrECO::aCKit() const { return EcoCountInKit(m_eco); }
void clsAttrECO::aCKit(const QString& newCKit) { m_ckit = newCKit; }
QString clsAttrECO::aYear() const { return EcoYear(m_eco); }
void clsAttrECO::aYear(const QString& newYear) { m_year = newYear; }
QString clsAttrECO::aZhio() const { return EcoZhio(m_eco); }
void clsAttrECO::aZhio(const QString& newZhio) { m_zhio = newZhio; }
QString clsAttrECO::aSuff() const { return EcoSuff(m_eco); }
void clsAttrECO::aSuff(const QString& newSuff) { m_suff = newSuff; }

// ---- Dates and persons: nothing to tell while there is no notice number ----

QString clsAttrECO::aEcoCreated() const {
  if (aEco().isEmpty()) return QString();
  return m_created.isEmpty() ? QStringLiteral("дата не опред.") : m_created;
}
void clsAttrECO::aEcoCreated(const QString& newEcoCreated) { m_created = formatCreated(newEcoCreated); }

QString clsAttrECO::aEcoCreator() const {
  if (aEco().isEmpty()) return QString();
  return m_creator.isEmpty() ? QStringLiteral("созд. не опред.") : m_creator;
}
void clsAttrECO::aEcoCreator(const QString& newEcoCreator) { m_creator = newEcoCreator; }

QString clsAttrECO::AttrLastModifiedDateTime() const {
  if (aEco().isEmpty()) return QString();
  return m_attrModifiedAt.isEmpty() ? QStringLiteral("дата не опред.") : m_attrModifiedAt;
}
void clsAttrECO::AttrLastModifiedDateTime(const QString& newAttrLastModifiedDateTime) {
  m_attrModifiedAt = newAttrLastModifiedDateTime;
}

QString clsAttrECO::AttrLastModifiedUser() const {
  if (aEco().isEmpty()) return QString();
  return m_attrModifiedBy.isEmpty() ? QStringLiteral("не определен") : m_attrModifiedBy;
}
void clsAttrECO::AttrLastModifiedUser(const QString& newAttrLastModifiedUser) {
  m_attrModifiedBy = newAttrLastModifiedUser;
}

// "АБВГ.123-23", AddTop3 " изм. 2 ", SuffixPdf "ред" -> "АБВГ.123-23 [изм. 2  ред]".
QString clsAttrECO::FileNamePdfWithoutExtention() const {
  const QString number = aEco();
  if (number.isEmpty()) return QString();
  const QString top = vb::Trim(AddTop3);
  if (!top.isEmpty()) {
    return number + QStringLiteral(" [") + top +
           (SuffixPdf.isEmpty() ? QString() : QStringLiteral("  ") + SuffixPdf) + u']';
  }
  if (!SuffixPdf.isEmpty()) return number + QStringLiteral(" [") + SuffixPdf + u']';
  return number;
}

bool clsAttrECO::IsDSP() const {
  return !vb::Trim(m_aRazrabDSP).isEmpty() || !vb::Trim(m_aUchNumDSP).isEmpty();
}

// ---- Sort choice ----

QString clsAttrECO::OrderBy() const { return m_orderBy; }
// A whole number from 0 to 5 is kept as given; any other number, and an empty text, is "0"; a
// text that is no number fails with a type mismatch.
void clsAttrECO::OrderBy(const QString& newOrderBy) {
  if (newOrderBy.isEmpty()) {
    m_orderBy = QStringLiteral("0");
    return;
  }
  const double value = vb::CDbl(newOrderBy);
  const bool choice = value == std::floor(value) && value >= 0 && value <= 5;
  m_orderBy = choice ? newOrderBy : QStringLiteral("0");
}

void clsAttrECO::Clear() {
  // clang-format off
#define OSTRIM_ECO_CLEAR(kind, name, stem) OSTRIM_ECO_CLEAR_##kind(name)
#define OSTRIM_ECO_CLEAR_Var(name) name.clear();
#define OSTRIM_ECO_CLEAR_Text(name) m_##name.clear();
#define OSTRIM_ECO_CLEAR_Zero(name) m_##name.clear();
#define OSTRIM_ECO_CLEAR_Renew(name) m_##name.clear();
#define OSTRIM_ECO_CLEAR_Own(name)
#define OSTRIM_ECO_CLEAR_GetText(name)
#define OSTRIM_ECO_CLEAR_GetBool(name)
  // clang-format on
  OSTRIM_ECO_MEMBERS(OSTRIM_ECO_CLEAR)
  m_eco.clear();
  m_ecoId = 0;
  m_created.clear();
  m_creator.clear();
  m_attrModifiedAt.clear();
  m_attrModifiedBy.clear();
  m_code.clear();
  m_numb.clear();
  m_nkit.clear();
  m_ckit.clear();
  m_year.clear();
  m_zhio.clear();
  m_suff.clear();
  m_orderBy = QStringLiteral("0");
}
