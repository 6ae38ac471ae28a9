#include "frame/CommunText.h"

#include <QDate>

#include <cmath>

#include "frame/AppInfo.h"
#include "frame/CatalogueServices.h"
#include "frame/Messages.h"
#include "frame/vb/Color.h"
#include "frame/vb/Date.h"
#include "frame/vb/Like.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"

using vb::InStr;
using vb::InStrRev;
using vb::Left;
using vb::Like;
using vb::Mid;
using vb::Replace;
using vb::Trim;

namespace Commun {

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kTwoBlanks = QStringLiteral("  ");

QString collapseBlanks(QString text) {
  while (text.contains(kTwoBlanks)) text.replace(kTwoBlanks, kBlank);
  return text;
}

// Position of the last hyphen before `before` (the whole text when it is 0); only when there is
// none, the last em dash there. 0 when neither is found.
qsizetype lastDashBefore(const QString& text, qsizetype before) {
  const qsizetype start = before > 0 ? before - 1 : -1;
  qsizetype d = InStrRev(text, QStringLiteral("-"), start);
  if (d == 0) d = InStrRev(text, QStringLiteral("—"), start);
  return d;
}

}  // namespace

qint32 BlankFieldColor() { return vb::RGB(153, 205, 255); }

QString FieldTextOrDefault(TextBox& box, const QString& fallback) {
  QString text = Trim(box.text());
  if (box.foreColor() == 255) text = kBlank + text + kBlank;
  if (text.isEmpty()) {
    text = Trim(StripKg(fallback));
    box.setText(text);
  }
  return text;
}

QString SetTodayDate(TextBox& box) {
  const QString today = vb::Today().toString(QStringLiteral("dd.MM.yy"));
  box.setText(today);
  return today;
}

QString OneLine(QString& text) {
  QString s = text;
  s.replace(u'\r', u' ');
  s.replace(u'\n', u' ');
  text = Trim(collapseBlanks(s));
  return text;
}

QString SingleLine(const QString& text) {
  if (text.isEmpty()) return QString();
  return Trim(collapseBlanks(Replace(text, vb::kCrLf, kBlank)));
}

QString NormalizeBreaks(const QString& text, const QString& separator) {
  QString s = Replace(text, kBlank + vb::kCrLf, separator);
  s = Replace(s, vb::kCrLf + kBlank, separator);
  const QString twoBreaks = vb::kCrLf + vb::kCrLf;
  while (s.contains(twoBreaks)) s.replace(twoBreaks, vb::kCrLf);
  if (s.startsWith(vb::kCrLf)) s.remove(0, 2);
  if (s.endsWith(vb::kCrLf)) s.chop(2);
  return collapseBlanks(s);
}

QString CollapseSpaces(const QString& text) { return collapseBlanks(text); }

QString StripKg(const QString& text) {
  return Replace(text, QStringLiteral("кг"), QString(), vb::Compare::Text);
}

QString JoinNameLine(const QString& name, const QString& line) {
  if (name.isEmpty()) return line;
  // A hyphen right after a letter breaks the word there; after a blank it is a dash.
  if (name.size() >= 2 && name.endsWith(u'-') && name.at(name.size() - 2).isLetter()) return name + line;
  return name + u' ' + line;
}

QString JoinExecution(const QString& base, const QString& execution) {
  if (base.isEmpty()) return QString();
  if (execution.isEmpty() || execution == u"00" || execution == u"000" || execution == u"00.00") return base;
  return base + u'-' + execution;
}

bool ObozEndsWithIsp(const QString& text) {
  return Like(text, QStringLiteral("*#[-—]##.##")) || Like(text, QStringLiteral("*#[-—]###")) ||
         Like(text, QStringLiteral("*#[-—]##"));
}

bool ObozIspWithCode(const QString& text) {
  return Like(text, QStringLiteral("*#[-—]##.## *")) || Like(text, QStringLiteral("*#[-—]### *")) ||
         Like(text, QStringLiteral("*#[-—]## *"));
}

QString DesignationBlanks(const QString& text) {
  QString s = text;
  for (QChar& c : s)
    if (c == u'\t' || c == QChar(0x00A0) || c == QChar(0x2007) || c == QChar(0x202F)) c = u' ';
  return s;
}

QString SplitOboz(const QString& text, QString* base, QString* execution, QString* docCode) {
  QString outBase, outIsp, outCode;
  const QString s = Trim(DesignationBlanks(text));
  if (!s.isEmpty()) {
    if (auto parser = catalogueServices()) {
      ObozParts parts;
      parser->ObozFromString(s, parts, false);
      outCode = parts.sCodeDoc;
    }
    const qsizetype lastBlank = InStrRev(s, kBlank);
    const qsizetype d = lastDashBefore(s, lastBlank);
    if (ObozEndsWithIsp(s)) {
      if (d > 0) {
        outBase = Left(s, d - 1);
        outIsp = Mid(s, d + 1);
      } else {
        outBase = s;  // an execution at the end but no dash before the last blank
      }
    } else if (!ObozIspWithCode(s)) {
      outBase = outCode.size() <= s.size() ? Left(s, s.size() - outCode.size()) : s;
    } else {
      const qsizetype firstBlank = InStr(s, kBlank);
      const QString codeAfterBlank = Mid(s, lastBlank + 1);
      if (firstBlank == lastBlank && d > 0) {
        outBase = Left(s, d - 1);
        outIsp = Trim(Mid(s, d + 1, lastBlank - d - 1));
        outCode = codeAfterBlank;
      } else if (firstBlank != lastBlank && d > 0 && firstBlank > d) {
        outBase = Left(s, lastBlank - 1);
        outIsp = Trim(Mid(s, d + 1, firstBlank - d - 1));
        outCode = codeAfterBlank;
      } else {
        outBase = s;  // the cut between the dash and the first blank would be negative
      }
    }
    outBase = Trim(outBase);
  }
  if (base) *base = outBase;
  if (execution) *execution = outIsp;
  if (docCode) *docCode = outCode;
  return outBase;
}

bool CheckParamName(const QString& name, bool report) {
  QString n = name;
  if (report) {
    n = Trim(n);
    if (n.isEmpty()) return true;
  }
  n = vb::UCase(n);
  const auto plain = [&](const QString& message) {
    if (report) ShowPlainMessage(message, frame::appInfo().title);
    return false;
  };
  const auto boxed = [&](const QString& message) {
    if (report) ShowMessage(message, platform::ui::kOK);
    return false;
  };
  if (n.contains(u' ')) return plain(QStringLiteral("Имя параметра включает пробелы"));
  if (!Like(n, QStringLiteral("[A-Za-zА-Яа-я]*")))
    return boxed(QStringLiteral("Имя параметра начинается не с буквы"));
  for (const QChar c : n) {
    if (!Like(QString(c), QStringLiteral("[0-9A-Za-zА-Яа-я_]")))
      return boxed(QStringLiteral("Имя параметра включает недопустимые символы"));
  }
  if (n.size() >= 32) return plain(QStringLiteral("Длина имени параметра превышет 31 символ"));
  return true;
}

double ValFromExpText(const QString& text) {
  try {
    const auto read = [](const QString& number) {
      return vb::CDbl(Replace(number, QStringLiteral("."), QStringLiteral(",")));
    };
    if (!Like(text, QStringLiteral("*E[+-]*"))) return read(text);
    qsizetype at = InStr(text, QStringLiteral("E+"));
    const bool positive = at > 0;
    if (!positive) at = InStr(text, QStringLiteral("E-"));
    const double mantissa = read(Left(text, at - 1));
    const double n = read(Mid(text, at + 2));
    const double value = positive ? mantissa * std::pow(10.0, n) : mantissa * std::pow(0.1, n);
    return std::isfinite(value) ? value : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace Commun
