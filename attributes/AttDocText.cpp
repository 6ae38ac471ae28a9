#include "attributes/AttDocText.h"

#include "frame/vb/Text.h"

namespace attributes::text {

namespace {
const QString kBlank = QStringLiteral(" ");
const QString kTwoBlanks = QStringLiteral("  ");
}  // namespace

QString SingleLine(const QString& text) {
  QString out = text;
  out.replace(u'\r', u' ');
  out.replace(u'\n', u' ');
  OneSpace(out);
  return out;
}

void OneSpace(QString& text) {
  while (text.contains(kTwoBlanks)) text.replace(kTwoBlanks, kBlank);
  const QString breakThenBlank = vb::kCrLf + kBlank;
  const QString blankThenBreak = kBlank + vb::kCrLf;
  if (text.contains(breakThenBlank)) text.replace(breakThenBlank, vb::kCrLf);
  if (text.contains(blankThenBreak)) text.replace(blankThenBreak, vb::kCrLf);
  text = vb::Trim(text);
}

void SplitToLines(QString& text, QString& line1, QString& line2, QString& line3) {
  line1.clear();
  line2.clear();
  line3.clear();
  if (text.isEmpty()) return;

  // A text typed into a cell breaks its lines with LF alone; inside the record they are CR LF.
  const bool lfOnly = !text.contains(vb::kCrLf) && text.contains(vb::kLf);
  const QString& separator = lfOnly ? vb::kLf : vb::kCrLf;

  // At most three parts: the third keeps every further separator.
  QStringList parts;
  qsizetype from = 0;
  while (parts.size() < 2) {
    const qsizetype at = text.indexOf(separator, from);
    if (at < 0) break;
    parts.append(text.mid(from, at - from));
    from = at + separator.size();
  }
  parts.append(text.mid(from));

  if (lfOnly) text = parts.join(vb::kCrLf);

  line1 = parts.at(0);
  OneSpace(line1);
  if (parts.size() > 1) {
    line2 = parts.at(1);
    OneSpace(line2);
  }
  if (parts.size() > 2) line3 = SingleLine(parts.at(2));
}

QString JoinByCrLf(const QString& line1, const QString& line2, const QString& line3) {
  QString out = line1;
  if (!line2.isEmpty()) out += vb::kCrLf + line2;
  if (!line3.isEmpty()) out += vb::kCrLf + line3;
  return out;
}

QString CrLfPositions(const QString& text) {
  const qsizetype p1 = vb::InStr(1, text, vb::kCrLf);
  if (p1 == 0) return QString();
  const qsizetype p2 = vb::InStr(p1 + 1, text, vb::kCrLf);
  if (p2 == 0) return QString::number(p1);
  return QString::number(p1) + u',' + QString::number(p2);
}

QString JoinBySpace(const QString& text1, const QString& text2, const QString& text3) {
  QString out;
  if (!text1.isEmpty()) out = vb::Trim(text1);
  if (!text2.isEmpty()) out = vb::Trim(out + kBlank + text2);
  if (!text3.isEmpty()) out = vb::Trim(out + kBlank + text3);
  return out;
}

}  // namespace attributes::text
