// clsFunc: look-alike letters, units and quantities, masses, whole numbers from texts.
//
// Units are Russian symbols in lower case in four families, each with a base unit and the factor
// of every unit to it: mass "мг" "г" "кг" "т" "кт" (base "кг"), length "мкм" "мм" "см" "дм" "м"
// "км" (base "см"), area "мкм2" … "м2" (base "см2"), volume "мкм3" … "м3" (base "см3").

#include <cmath>

#include "frame/Func.h"
#include "frame/vb/Like.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"

using vb::Like;
using vb::Trim;

namespace {

struct Factor {
  const char16_t* unit;
  float factor;
};

constexpr Factor kMass[] = {{u"мг", 1e-6f}, {u"г", 1e-3f}, {u"кг", 1.0f}, {u"т", 1e3f}, {u"кт", 1e6f}};
constexpr Factor kLength[] = {{u"мкм", 1e-4f}, {u"мм", 0.1f},  {u"см", 1.0f},
                              {u"дм", 10.0f},  {u"м", 100.0f}, {u"км", 1e5f}};
constexpr Factor kArea[] = {
    {u"мкм2", 1e-8f}, {u"мм2", 0.01f}, {u"см2", 1.0f}, {u"дм2", 100.0f}, {u"м2", 1e4f}};
constexpr Factor kVolume[] = {
    {u"мкм3", 1e-12f}, {u"мм3", 1e-3f}, {u"см3", 1.0f}, {u"дм3", 1e3f}, {u"м3", 1e6f}};

// The factor of a unit to the base unit of its family; a unit the family does not list counts as
// the base unit («км2» among areas).
template <size_t N>
float factorOf(const Factor (&table)[N], const QString& unit) {
  for (const Factor& f : table)
    if (unit == QStringView(f.unit)) return f.factor;
  return 1.0f;
}

template <size_t N>
float convert(const Factor (&table)[N], float value, const QString& unit, const QString& toUnit,
              bool toFits) {
  if (!toFits) return -1;
  return value * factorOf(table, unit) / factorOf(table, toUnit);
}

void replaceChars(QString& text, std::initializer_list<std::pair<char16_t, char16_t>> pairs) {
  for (const auto& [from, to] : pairs) text.replace(QChar(from), QChar(to));
}

// A quantity of the form «250 мм»: its number and its unit (lower case), when the trimmed text
// has a second blank-separated word and the number of the first one is not 0.
bool numberAndUnit(const QString& sQty, double* number, QString* unit) {
  const QStringList words = vb::Split(Trim(sQty), QStringLiteral(" "));
  if (words.size() < 2) return false;
  *number = vb::NumericPrefix(words.at(0));
  *unit = vb::LCase(words.at(1));
  return *number != 0;
}

}  // namespace

QString clsFunc::LettersRusToEng(const QString& sStr) const {
  QString s = sStr;
  replaceChars(s, {{u'А', u'A'},
                   {u'В', u'B'},
                   {u'С', u'C'},
                   {u'Е', u'E'},
                   {u'Н', u'H'},
                   {u'К', u'K'},
                   {u'М', u'M'},
                   {u'О', u'O'},
                   {u'Р', u'P'},
                   {u'Т', u'T'},
                   {u'Х', u'X'}});
  return s;
}

QString clsFunc::LettersToNumeric(const QString& sStr) const {
  QString s = sStr;
  replaceChars(s, {{u'О', u'0'}, {u'O', u'0'}, {u'I', u'1'}, {u'L', u'1'}, {u'З', u'3'}, {u'Ч', u'4'}});
  return s;
}

bool clsFunc::QuantityIsEqual(const QString& sQty1, const QString& sQty2) const {
  const QString a = vb::Replace(sQty1, QStringLiteral(" "), QString());
  const QString b = vb::Replace(sQty2, QStringLiteral(" "), QString());
  return !a.isEmpty() && vb::IsNumeric(a) && a == b;
}

float clsFunc::MassToUnit(float value, const QString& unit, const QString& toUnit) const {
  return convert(kMass, value, unit, toUnit, toUnit.endsWith(u'т') || toUnit.endsWith(u'г'));
}

float clsFunc::LengthToUnit(float value, const QString& unit, const QString& toUnit) const {
  return convert(kLength, value, unit, toUnit, toUnit.endsWith(u'м'));
}

float clsFunc::AreaToUnit(float value, const QString& unit, const QString& toUnit) const {
  return convert(kArea, value, unit, toUnit, toUnit.endsWith(u"м2"));
}

float clsFunc::VolumeToUnit(float value, const QString& unit, const QString& toUnit) const {
  return convert(kVolume, value, unit, toUnit, toUnit.endsWith(u"м3"));
}

float clsFunc::NumberWithUnitForCompare(const QString& sNumberWithUnit, QString* sUnit,
                                        const QString& sUnitCompare) const {
  if (sNumberWithUnit.isEmpty()) return 0;
  const float number = static_cast<float>(vb::NumericPrefix(sNumberWithUnit));
  bool mass = false, length = false, area = false, volume = false;
  const QString unit = UnitFromEndString(sNumberWithUnit, &mass, &length, &area, &volume);
  if (sUnit) *sUnit = unit;
  const auto base = [&](const char16_t* u) {
    if (sUnit) *sUnit = QString::fromUtf16(u);
  };
  if (mass) {
    base(u"кг");
    return MassToUnit(number, unit, sUnitCompare);
  }
  if (length) {
    base(u"м");
    return LengthToUnit(number, unit, sUnitCompare);
  }
  if (area) {
    base(u"см2");
    return AreaToUnit(number, unit, sUnitCompare);
  }
  if (volume) {
    base(u"см3");
    return VolumeToUnit(number, unit, sUnitCompare);
  }
  return 0;
}

QString clsFunc::UnitFromEndString(const QString& sStr, bool* bMass, bool* bLenght, bool* bArea,
                                   bool* bVolume) const {
  for (bool* flag : {bMass, bLenght, bArea, bVolume})
    if (flag) *flag = false;
  if (sStr.isEmpty()) return QString();
  // Tried in this order: «мкм» ends as «км» does and is read as kilometres.
  static const char16_t* const endings[] = {u"мг", u"кг",  u"г",   u"кт",  u"т",   u"мм",  u"см",
                                            u"дм", u"км",  u"м",   u"мм2", u"см2", u"дм2", u"км2",
                                            u"м2", u"мм3", u"см3", u"дм3", u"км3", u"м3"};
  const QString text = vb::LCase(sStr);
  QString unit;
  for (const char16_t* e : endings) {
    if (text.endsWith(QStringView(e))) {
      unit = QString::fromUtf16(e);
      break;
    }
  }
  if (unit.isEmpty()) return QString();
  if (bMass) *bMass = unit.endsWith(u'т') || unit.endsWith(u'г');
  if (bLenght) *bLenght = unit.endsWith(u'м');
  if (bArea) *bArea = unit.endsWith(u"м2");
  if (bVolume) *bVolume = unit.endsWith(u"м3");
  return unit;
}

QString clsFunc::UnitFromBeginString(const QString& sStr) const {
  if (sStr.isEmpty()) return QString();
  QString word = vb::LCase(vb::Split(sStr, QStringLiteral(" ")).value(0));
  replaceChars(word, {{u'c', u'с'}, {u'm', u'м'}});
  static const QStringList units = {QStringLiteral("мг"),  QStringLiteral("г"),   QStringLiteral("кг"),
                                    QStringLiteral("т"),   QStringLiteral("кт"),  QStringLiteral("мм"),
                                    QStringLiteral("мм2"), QStringLiteral("мм3"), QStringLiteral("см"),
                                    QStringLiteral("см2"), QStringLiteral("см3"), QStringLiteral("дм"),
                                    QStringLiteral("дм2"), QStringLiteral("дм3"), QStringLiteral("м"),
                                    QStringLiteral("м2"),  QStringLiteral("м3")};
  return units.contains(word) ? word : QString();
}

QString clsFunc::DimentionInM(const QString& sQty) const {
  double number = 0;
  QString unit;
  if (!numberAndUnit(sQty, &number, &unit)) return sQty;
  static const struct {
    const char16_t* unit;
    double factor;
  } factors[] = {{u"мм", 0.001},  {u"см", 0.01},  {u"дм", 0.1},   {u"мм2", 1e-6},
                 {u"см2", 1e-4},  {u"дм2", 0.01}, {u"мм3", 1e-9}, {u"см3", 1e-6},
                 {u"дм3", 0.001}, {u"м", 1},      {u"м2", 1},     {u"м3", 1}};
  for (const auto& f : factors)
    if (unit == QStringView(f.unit)) return vb::CStrDblFixed(number * f.factor);
  return sQty;
}

QString clsFunc::MassInKG(const QString& sQty) const {
  double number = 0;
  QString unit;
  if (!numberAndUnit(sQty, &number, &unit)) return sQty;
  if (unit == u"мг") return vb::CStrDblFixed(number * 1e-6);
  if (unit == u"г") return vb::CStrDblFixed(number * 0.001);
  if (unit == u"т") return vb::CStrDblFixed(number * 1000);
  return sQty;
}

QString clsFunc::MassWithUnit(double dMassKG, bool bInToKG, bool bInToG, bool bWithoutKg, QString* sMassUnit,
                              qint32* nNumberDecimalPlaces, bool bWithoutUnitMG) const {
  if (sMassUnit) sMassUnit->clear();
  if (nNumberDecimalPlaces) *nNumberDecimalPlaces = 0;
  if (dMassKG == 0) return QString();

  double mass = dMassKG;
  double shown = 0;
  QString pattern, unit;
  int decimals = 0;
  // Tests on the value as its 15-digit text shows it, so 0.007 kg in grams counts as the whole 7.
  const auto text = [](double v) { return vb::CStrDbl(v); };
  const auto whole = [&](double v) { return !text(v).contains(u','); };
  const auto band = [&](double v, const char* p, int d, const char16_t* u) {
    shown = v;
    pattern = QString::fromLatin1(p);
    decimals = d;
    unit = QString::fromUtf16(u);
  };

  if (bInToKG && !bInToG) {
    mass = mass <= 0.0001 ? 0.0001 : vb::Round(mass, 4);
    band(mass, "0.0000", 4, u"кг");
  } else if (bInToG && !bInToKG) {
    mass = mass <= 1e-7 ? 1e-7 : vb::Round(mass, 7);
    band(mass * 1000, "0.00", 2, u"г");
  } else if (mass < 1e-7 || mass >= 1e7) {
    return QString();
  } else if (mass < 1e-6) {
    if (bWithoutUnitMG)
      band(mass * 1000, "0.0000", 4, u"г");
    else
      band(mass * 1e6, "0.00", 2, u"мг");
  } else if (mass < 1e-5) {
    const double g = mass * 1000;
    if (!bWithoutUnitMG)
      band(mass * 1e6, "0.0", 1, u"мг");
    else if (Like(text(g), QStringLiteral("0[.,]00[1-9]")))
      band(g, "0.000", 3, u"г");
    else
      band(g, "0.0000", 4, u"г");
  } else if (mass < 1e-4) {
    const double g = mass * 1000;
    if (Like(text(g), QStringLiteral("0[.,]0[1-9]")))
      band(g, "0.00", 2, u"г");
    else
      band(vb::Round(g, 3), "0.000", 3, u"г");
  } else if (mass < 1e-3) {
    band(vb::Round(mass * 1000, 2), "0.00", 2, u"г");
  } else if (mass < 0.01) {
    const double g = mass * 1000;
    if (whole(g))
      band(g, "0", 0, u"г");
    else
      band(g, "0.0", 1, u"г");
  } else if (mass < 0.1) {
    band(vb::Round(mass * 1000, 0), "00", 0, u"г");
  } else if (mass < 1) {
    const double kg = vb::Round(mass, 2);
    if (Like(text(kg), QStringLiteral("0[.,][1-9]")))
      band(kg, "0.0", 1, u"кг");
    else
      band(kg, "0.00", 2, u"кг");
  } else if (mass < 10) {
    if (whole(mass))
      band(mass, "0", 0, u"кг");
    else
      band(vb::Round(mass, 1), "0.0", 1, u"кг");
  } else if (mass < 100) {
    band(vb::Round(mass, 0), "00", 0, u"кг");
  } else if (mass < 1000) {
    band(vb::Round(mass * 0.001, 2), "0.00", 2, u"т");
  } else if (mass < 1e4) {
    band(vb::Round(mass * 0.001, 1), "0.0", 1, u"т");
  } else if (mass < 1e5) {
    // The pattern that matches the two decimals reported for this band.
    band(mass / 1000, "0.00", 2, u"т");
  } else {
    band(mass / 1e6, "0.00", 2, u"кт");
  }

  QString result = vb::Format(shown, pattern) + u' ' + unit;
  if (bWithoutKg) result = Trim(vb::Replace(result, QStringLiteral("кг"), QString(), vb::Compare::Text));
  if (sMassUnit) *sMassUnit = unit;
  if (nNumberDecimalPlaces) *nNumberDecimalPlaces = decimals;
  return result;
}

qint32 clsFunc::StrToLong(const QString& str) const {
  if (str.isEmpty()) return 0;
  try {
    return vb::CLng(str);
  } catch (...) {
    return 0;
  }
}
