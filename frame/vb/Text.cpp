#include "frame/vb/Text.h"

namespace vb {

namespace {
Qt::CaseSensitivity cs(Compare cmp) { return cmp == Compare::Text ? Qt::CaseInsensitive : Qt::CaseSensitive; }
}  // namespace

qsizetype InStr(qsizetype start, const QString& text, const QString& find, Compare cmp) {
  if (start < 1) start = 1;
  if (start > text.size() + 1) return 0;
  if (find.isEmpty()) return start;
  const qsizetype at = text.indexOf(find, start - 1, cs(cmp));
  return at < 0 ? 0 : at + 1;
}

qsizetype InStrRev(const QString& text, const QString& find, qsizetype start, Compare cmp) {
  if (start == -1) start = text.size();
  if (start < 1 || start > text.size()) return 0;
  if (find.isEmpty()) return start;
  // The match must end at or before `start`.
  const qsizetype from = start - find.size();
  if (from < 0) return 0;
  const qsizetype at = text.lastIndexOf(find, from, cs(cmp));
  return at < 0 ? 0 : at + 1;
}

QString Mid(const QString& text, qsizetype start, qsizetype length) {
  if (start < 1) start = 1;
  if (start > text.size()) return QString();
  return length < 0 ? text.mid(start - 1) : text.mid(start - 1, length);
}

QString Left(const QString& text, qsizetype length) { return length <= 0 ? QString() : text.left(length); }

QString Right(const QString& text, qsizetype length) { return length <= 0 ? QString() : text.right(length); }

QString LTrim(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text.at(i) == u' ') ++i;
  return text.mid(i);
}

QString RTrim(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text.at(n - 1) == u' ') --n;
  return text.left(n);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

QString UCase(const QString& text) { return text.toUpper(); }
QString LCase(const QString& text) { return text.toLower(); }

QString Replace(const QString& text, const QString& find, const QString& with, Compare cmp) {
  if (find.isEmpty()) return text;
  QString out = text;
  return out.replace(find, with, cs(cmp));
}

QStringList Split(const QString& text, const QString& delimiter) {
  if (text.isEmpty()) return {};
  if (delimiter.isEmpty()) return {text};
  return text.split(delimiter, Qt::KeepEmptyParts);
}

QString Join(const QStringList& parts, const QString& delimiter) { return parts.join(delimiter); }

QString Space(qsizetype count) { return count <= 0 ? QString() : QString(count, u' '); }

QString StringOf(qsizetype count, const QString& text) {
  if (count <= 0 || text.isEmpty()) return QString();
  return QString(count, text.at(0));
}

int StrComp(const QString& a, const QString& b, Compare cmp) {
  const int r = QString::compare(a, b, cs(cmp));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool TextEquals(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

}  // namespace vb
