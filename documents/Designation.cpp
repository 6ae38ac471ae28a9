// Designations, document types and file names.

#include "documents/Ostrim.h"
#include "frame/CatalogueServices.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;

QString clsOstrim::BaseOboz(const QString& sObozIsp, QString& sBase, QString& sIsp, QString& sDocCode) const {
  sBase.clear();
  sIsp.clear();
  sDocCode.clear();
  QString s = vb::Trim(sObozIsp);
  if (s.isEmpty()) return QString();

  const qsizetype blank = vb::InStr(s, u" "_s);
  if (blank > 0) {
    sDocCode = vb::Trim(vb::Mid(s, blank));
    s = vb::Left(s, blank - 1);
  }

  // An execution number follows a digit and a hyphen (or an em dash): three digits, two digits,
  // or two digits, a point and two digits («-001», «-01», «-01.02»).
  static const QString kExecutions[] = {u"*#[-—]###"_s, u"*#[-—]##"_s, u"*#[-—]##.##"_s};
  bool hasExecution = false;
  for (const QString& pattern : kExecutions) hasExecution = hasExecution || vb::Like(s, pattern);

  QString result;
  if (hasExecution) {
    qsizetype q = vb::InStrRev(s, u"-"_s);
    if (q == 0) q = vb::InStrRev(s, u"—"_s);
    sBase = vb::Left(s, q - 1);
    sIsp = vb::Mid(s, q + 1);
    result = sBase;
  } else {
    sBase = s;
    result = s;
  }
  if (!sDocCode.isEmpty()) result += u' ' + sDocCode;
  return result;
}

QString clsOstrim::BaseOboz(const QString& sObozIsp) const {
  QString base, isp, code;
  return BaseOboz(sObozIsp, base, isp, code);
}

bool clsOstrim::ObozSameBase(const QString& sOboz1, const QString& sOboz2) const {
  if (sOboz1.isEmpty() || sOboz2.isEmpty()) return false;
  const std::shared_ptr<Commun::CatalogueServices> parser = Commun::catalogueServices();
  if (!parser) return false;  // no catalogue: nothing can be told about the bases
  Commun::ObozParts p1, p2;
  parser->ObozFromString(sOboz1, p1, false);
  parser->ObozFromString(sOboz2, p2, false);
  if (!p1.sCodeDoc.isEmpty() || !p2.sCodeDoc.isEmpty()) return false;
  const QString b1 = BaseOboz(p1.sObozProd);
  const QString b2 = BaseOboz(p2.sObozProd);
  return !b1.isEmpty() && b1 == b2;
}

QString clsOstrim::TypeDocAddNumber(const QString& sTypeDoc, const QString& sCodeDoc) const {
  const QStringList pieces = vb::Split(sCodeDoc, u"."_s);
  const QString n = pieces.size() >= 2 ? pieces.at(1) : u"1"_s;
  return sTypeDoc + u" № "_s + n;
}

QString clsOstrim::FileNameWithExtention(const QString& ffn) const {
  if (ffn.isEmpty()) return QString();
  const qsizetype slash = std::max(ffn.lastIndexOf(u'/'), ffn.lastIndexOf(u'\\'));
  return ffn.mid(slash + 1);
}

QString clsOstrim::FileNameWithoutExtention(const QString& ffn, QString& sExtention) const {
  sExtention.clear();
  if (ffn.isEmpty()) return QString();
  const QString name = FileNameWithExtention(ffn);
  const qsizetype p = vb::InStrRev(name, u"."_s);
  if (p == 0)
    throw platform::Error(u"Недопустимый вызов процедуры или аргумент: \"%1\" без расширения"_s.arg(name), 5);
  sExtention = vb::Mid(name, p + 1);
  return vb::Left(name, p - 1);
}
