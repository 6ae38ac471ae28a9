// clsFunc: construction, material quantities, standard products and designations.

#include "frame/Func.h"

#include "frame/vb/Like.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"

using vb::InStr;
using vb::InStrRev;
using vb::Left;
using vb::Like;
using vb::Mid;
using vb::Trim;

namespace {

// One step of a unit ladder: from a unit to the next one and the factor on the way.
struct Step {
  const char16_t* from;
  const char16_t* to;
  float factor;
};

// Applies the steps while `more` holds; a unit without a next step ends the stepping.
template <typename More, size_t N>
void stepUnit(float& val, QString& unit, const Step (&steps)[N], More more) {
  while (more(val)) {
    const Step* step = nullptr;
    for (const Step& s : steps) {
      if (unit == QStringView(s.from)) {
        step = &s;
        break;
      }
    }
    if (!step) return;
    unit = QString::fromUtf16(step->to);
    val *= step->factor;
  }
}

// Converts the unit to `to` when it is one of the listed ones; true when the unit is `to` after.
template <size_t N>
bool convertTo(float& val, QString& unit, const Step (&steps)[N], const char16_t* to) {
  for (const Step& s : steps) {
    if (unit == QStringView(s.from)) {
      val *= s.factor;
      unit = QString::fromUtf16(to);
      break;
    }
  }
  return unit == QStringView(to);
}

}  // namespace

clsFunc::clsFunc()
    : mBlanks512(512, u' '), mArrUnitE{QStringLiteral("кОм"), QStringLiteral("МОм"),  QStringLiteral("ГОм"),
                                       QStringLiteral("Ом"),  QStringLiteral("пФ"),   QStringLiteral("мкФ"),
                                       QStringLiteral("Ф"),   QStringLiteral("мкГн"), QStringLiteral("мГн"),
                                       QStringLiteral("нГн"), QStringLiteral("Гн"),   QStringLiteral("кГц"),
                                       QStringLiteral("МГц"), QStringLiteral("ГГц"),  QStringLiteral("Гц"),
                                       QStringLiteral("мкА"), QStringLiteral("мА"),   QStringLiteral("А")} {}

void clsFunc::DesiDocDB(std::shared_ptr<Commun::CatalogueServices> mNewDesiDocDB) {
  mDesiDocDB = std::move(mNewDesiDocDB);
}

Commun::CatalogueServices& clsFunc::desiDocDB() const {
  if (!mDesiDocDB)
    throw platform::Error(QStringLiteral("Не задана переменная объекта или переменная блока With"), 91);
  return *mDesiDocDB;
}

QString clsFunc::ZAGOTOV_DLYA() const { return QStringLiteral(" (Заготовка для "); }

QString clsFunc::FormatedMaterialQuantity(float val, QString& sUnit, bool bLenInMeters, bool bWieghtInKg,
                                          bool bAreaInDecimeters) const {
  if (val == 0 || sUnit.isEmpty()) return QStringLiteral("0");

  // Latin unit letters written as the Cyrillic ones they stand for; "м^2" as "м2".
  static const QString latin = QStringLiteral("mkcgdtlan");
  static const QString cyrillic = QStringLiteral("мксгдтлан");
  for (qsizetype k = 0; k < latin.size(); ++k) sUnit.replace(latin.at(k), cyrillic.at(k));
  sUnit.remove(u'^');

  const auto atLeast = [](float limit) { return [limit](float v) { return v >= limit; }; };
  const auto atMost = [](float limit) { return [limit](float v) { return v <= limit; }; };
  if (sUnit.endsWith(u"м2")) {
    static const Step up[] = {
        {u"мм2", u"см2", 0.01f}, {u"см2", u"дм2", 0.01f}, {u"дм2", u"м2", 0.01f}, {u"м2", u"км2", 1e-6f}};
    static const Step down[] = {
        {u"км2", u"м2", 1e6f}, {u"м2", u"дм2", 100.0f}, {u"дм2", u"см2", 100.0f}, {u"см2", u"мм2", 100.0f}};
    if (val >= 1)
      stepUnit(val, sUnit, up, atLeast(100.0f));
    else
      stepUnit(val, sUnit, down, atMost(1.0f));
  } else if (sUnit.endsWith(u"м3")) {
    static const Step up[] = {
        {u"мм3", u"см3", 0.001f}, {u"см3", u"дм3", 0.001f}, {u"дм3", u"м3", 0.001f}, {u"м3", u"км3", 1e-9f}};
    static const Step down[] = {{u"км3", u"м3", 1e9f},
                                {u"м3", u"дм3", 1000.0f},
                                {u"дм3", u"см3", 1000.0f},
                                {u"см3", u"мм3", 1000.0f}};
    if (val >= 1)
      stepUnit(val, sUnit, up, atLeast(1000.0f));
    else
      stepUnit(val, sUnit, down, atMost(1.0f));
  } else if (val < 0.1f) {
    static const Step down[] = {{u"мм", u"мкм", 1000.0f}, {u"см", u"мм", 10.0f},  {u"м", u"см", 100.0f},
                                {u"км", u"м", 1000.0f},   {u"г", u"мг", 1000.0f}, {u"кг", u"г", 1000.0f},
                                {u"т", u"кг", 1000.0f},   {u"л", u"мл", 1000.0f}, {u"мл", u"мкл", 1000.0f}};
    stepUnit(val, sUnit, down, atMost(1.0f));
  } else {
    static const Step mmToCm[] = {{u"мм", u"см", 0.1f}};
    static const Step up[] = {{u"см", u"м", 0.01f},
                              {u"м", u"км", 0.001f},
                              {u"г", u"кг", 0.001f},
                              {u"кг", u"т", 0.001f},
                              {u"мл", u"л", 0.001f}};
    stepUnit(val, sUnit, mmToCm, atLeast(10.0f));
    stepUnit(val, sUnit, up, atLeast(100.0f));
  }

  static const Step toMetres[] = {{u"мкм", u"м", 1e-6f},
                                  {u"мм", u"м", 0.001f},
                                  {u"см", u"м", 0.01f},
                                  {u"дм", u"м", 0.1f},
                                  {u"км", u"м", 1000.0f}};
  static const Step toDecimetres2[] = {
      {u"мм2", u"дм2", 0.0001f}, {u"см2", u"дм2", 0.01f}, {u"м2", u"дм2", 100.0f}};
  static const Step toKilograms[] = {{u"мг", u"кг", 1e-6f}, {u"г", u"кг", 0.001f}, {u"т", u"кг", 1000.0f}};
  bool done = bLenInMeters && convertTo(val, sUnit, toMetres, u"м");
  if (!done) done = bAreaInDecimeters && convertTo(val, sUnit, toDecimetres2, u"дм2");
  if (!done && bWieghtInKg) convertTo(val, sUnit, toKilograms, u"кг");
  return FormatedMaterialValue(val);
}

QString clsFunc::FormatedMaterialValue(float val) const {
  if (val < 0.001f) val = 0.001f;
  // The value's own text decides how many decimals it keeps: 0,0004 has three, 12,5 one, 1234,5
  // none (no pattern admits four whole digits).
  const QString text = vb::CStrSng(val);
  QString pattern = QStringLiteral("0");
  if (Like(text, QStringLiteral("[0-9][.,][0-9][0-9][1-9]"))) {
    pattern = QStringLiteral("0.000");
  } else if (Like(text, QStringLiteral("[0-9][.,][0-9][1-9]")) ||
             Like(text, QStringLiteral("[1-9][0-9][.,][0-9][1-9]"))) {
    pattern = QStringLiteral("0.00");
  } else if (Like(text, QStringLiteral("[0-9][.,][1-9]")) ||
             Like(text, QStringLiteral("[1-9][0-9][.,][1-9]")) ||
             Like(text, QStringLiteral("[1-9][0-9][0-9][.,][1-9]"))) {
    pattern = QStringLiteral("0.0");
  }
  return vb::Format(vb::CDblSng(val), pattern);
}

bool clsFunc::StandardProduct(const QString& sNaim, const QStringList& arrStd, QString* sStan) const {
  for (const QString& entry : arrStd) {
    if (sStan) *sStan = entry;
    if (Like(sNaim, u'*' + vb::LikeLiteral(entry) + QStringLiteral("*#*")) ||
        Like(sNaim, QStringLiteral("*-ОСТ*")))
      return true;
  }
  if (sStan) sStan->clear();
  return false;
}

QString clsFunc::BaseOboz(const QString& sObozIsp, QString* sBase, QString* sIsp, QString* sDocCode) const {
  QString base, isp, code, result;
  const QString s = Trim(sObozIsp);
  if (s.isEmpty()) {
    // nothing to split
  } else if (Like(s, QStringLiteral("RU.????.#####*"))) {
    base = s;
    const qsizetype lastBlank = InStrRev(s, QStringLiteral(" "));
    if (lastBlank > 0) code = Trim(Mid(s, lastBlank));
    result = s;
  } else {
    const qsizetype p = InStr(s, QStringLiteral(" "));
    static const QString versions[] = {QStringLiteral("*#[-—]###.##"), QStringLiteral("*#[-—]##.##"),
                                       QStringLiteral("*#[-—]###"), QStringLiteral("*#[-—]##")};
    bool hasVersion = false;
    for (const QString& v : versions)
      hasVersion = hasVersion || Like(s, v) || Like(s, v + QStringLiteral(" *"));
    if (hasVersion) {
      // Hyphens are looked for first: «АБВ-1.001—01» splits at the hyphen.
      const qsizetype before = p > 0 ? p - 1 : -1;
      qsizetype d = InStrRev(s, QStringLiteral("-"), before);
      if (d == 0) d = InStrRev(s, QStringLiteral("—"), before);
      if (d > 0 && p == 0) {
        base = Left(s, d - 1);
        isp = Mid(s, d + 1);
        result = base;
      } else if (d > 0) {
        base = Left(s, d - 1);
        code = Trim(Mid(s, p));
        isp = Trim(Mid(s, d + 1, p - d - 1));
        result = base + u' ' + code;
      } else {
        base = Left(s, p - 1);
        code = Trim(Mid(s, p));
        result = s;
      }
    } else {
      if (p > 0) {
        base = Left(s, p - 1);
        code = Trim(Mid(s, p));
      } else {
        base = Left(s, 15);
      }
      result = s;
    }
  }
  if (sBase) *sBase = base;
  if (sIsp) *sIsp = isp;
  if (sDocCode) *sDocCode = code;
  return result;
}

void clsFunc::StrCon(QString& sRezult, std::initializer_list<QString> texts) const {
  const qsizetype length = sRezult.size();
  sRezult.fill(u' ');
  qsizetype at = 0;
  int count = 0;
  for (const QString& t : texts) {
    if (t.isEmpty() || ++count > 14 || at >= length) break;
    const qsizetype n = qMin(t.size(), length - at);
    sRezult.replace(at, n, t.left(n));
    at += n;
  }
}

QString clsFunc::NaimFrom_WD_Zagot(const QString& sNaim, QString* sAfterNaim) const {
  if (sAfterNaim) sAfterNaim->clear();
  if (!sNaim.contains(u' ')) return sNaim;
  const QStringList words = vb::Split(sNaim, QStringLiteral(" "));
  QString result = words.value(0);
  for (qsizetype k = 1; k < words.size(); ++k) {
    const QString& w = words.at(k);
    if (w.size() > 3 && Like(w, QStringLiteral("[А-ЯЁA-Z(][а-яЗё][а-яё]*"))) {
      if (sAfterNaim) *sAfterNaim = Trim(vb::Join(words.mid(k), QStringLiteral(" ")));
      break;
    }
    result += u' ' + w;
  }
  return result;
}
