#include "app/tests/wander/Line.h"

#include <QRegularExpression>

namespace wander {

using namespace Qt::StringLiterals;

namespace {

bool Bare(const QString& arg) {
  static const QRegularExpression bare(u"^[A-Za-z0-9_+.:-]+$"_s);
  return bare.match(arg).hasMatch();
}

QString Quote(const QString& arg) {
  QString out = u"\""_s;
  for (const QChar c : arg) {
    if (c == u'"' || c == u'\\')
      out += u'\\' + QString(c);
    else if (c == u'\t')
      out += u"\\t"_s;
    else if (c == u'\n')
      out += u"\\n"_s;
    else
      out += c;
  }
  return out + u'"';
}

}  // namespace

QString Line::Text() const {
  QStringList parts;
  if (hurried) parts << u"hurried"_s;
  parts << name;
  for (const QString& a : args) parts << (Bare(a) ? a : Quote(a));
  return parts.join(u' ');
}

std::optional<Line> Line::Parse(const QString& text) {
  QStringList tokens;
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    if (text[i].isSpace()) {
      ++i;
      continue;
    }
    if (text[i] == u'#') break;
    QString token;
    if (text[i] == u'"') {
      ++i;
      bool closed = false;
      while (i < n) {
        const QChar c = text[i++];
        if (c == u'"') {
          closed = true;
          break;
        }
        if (c == u'\\' && i < n) {
          const QChar e = text[i++];
          token += e == u't' ? QChar(u'\t') : e == u'n' ? QChar(u'\n') : e;
        } else {
          token += c;
        }
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < n && !text[i].isSpace()) token += text[i++];
    }
    tokens << token;
  }
  if (!tokens.isEmpty() && !tokens.first().isEmpty() && tokens.first().front().isDigit())
    tokens.removeFirst();
  Line line;
  if (!tokens.isEmpty() && tokens.first() == u"hurried") {
    line.hurried = true;
    tokens.removeFirst();
  }
  if (tokens.isEmpty()) return std::nullopt;
  line.name = tokens.takeFirst();
  line.args = tokens;
  return line;
}

}  // namespace wander
