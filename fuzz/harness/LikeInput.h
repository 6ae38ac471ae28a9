#pragma once
// The text-pattern matcher under hostile input: the fuzz target "like" and the test that reads
// its kept inputs run every input through LikeInput::run.
//
// An input is UTF-8 text: the pattern up to the first NUL (or the first line break when there
// is no NUL), the text after it; both go to vb::Like, with and without letter case.
//
// What must hold: matching ends, in time proportional to text times pattern; a text matches its
// own literal pattern (vb::LikeLiteral) and "*"; and, letter case counting, the answer is the
// one of the same pattern spelled as a regular expression (a second reading of the notation,
// written from its description in frame/vb/Like.h). Anything else is a finding.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <optional>

#include "frame/vb/Like.h"

namespace fuzzing {

class LikeInput {
 public:
  QString run(const QByteArray& input) {
    qsizetype cut = input.indexOf('\0');
    if (cut < 0) cut = input.indexOf('\n');
    const QString pattern = QString::fromUtf8(input.left(cut < 0 ? input.size() : cut));
    const QString text = cut < 0 ? QString() : QString::fromUtf8(input.mid(cut + 1));

    const bool exact = vb::Like(text, pattern);
    vb::Like(text, pattern, Qt::CaseInsensitive);
    vb::Like(pattern, text, Qt::CaseInsensitive);
    if (!vb::Like(text, vb::LikeLiteral(text)) || !vb::Like(text, vb::LikeLiteral(text), Qt::CaseInsensitive))
      return QStringLiteral("\"%1\" does not match its literal pattern").arg(text);
    if (!vb::Like(text, QStringLiteral("*"))) return QStringLiteral("\"%1\" does not match *").arg(text);
    if (const std::optional<bool> expected = byExpression(text, pattern); expected && *expected != exact)
      return QStringLiteral("Like(\"%1\", \"%2\") is %3")
          .arg(text, pattern, exact ? QStringLiteral("true") : QStringLiteral("false"));
    return {};
  }

 private:
  static QString unit(char16_t c) { return QStringLiteral("\\x{%1}").arg(int(c), 0, 16); }

  // The answer of the notation read as a regular expression over UTF-16 code units; none where
  // the expression engine reads code points instead (a surrogate in the text or the pattern), and
  // where its backtracking could pass its own limits (which it answers as "no match").
  static std::optional<bool> byExpression(const QString& text, const QString& pattern) {
    if (pattern.count(u'*') > 3 || text.size() > 64) return std::nullopt;
    for (const QString* s : {&text, &pattern})
      for (const QChar c : *s)
        if (c.isSurrogate()) return std::nullopt;
    QString rx = QStringLiteral("\\A");
    for (qsizetype i = 0; i < pattern.size(); ++i) {
      const char16_t c = pattern.at(i).unicode();
      if (c == u'*') {
        rx += QStringLiteral("[\\s\\S]*");
      } else if (c == u'?') {
        rx += QStringLiteral("[\\s\\S]");
      } else if (c == u'#') {
        rx += QStringLiteral("[0-9]");
      } else if (c == u'[') {
        const qsizetype close = pattern.indexOf(u']', i + 1);
        if (close < 0) return false;  // never closed: matches nothing
        QString body = pattern.mid(i + 1, close - i - 1);
        i = close;
        const bool negate = body.startsWith(u'!');
        if (negate) body.remove(0, 1);
        QString set;
        for (qsizetype k = 0; k < body.size(); ++k) {
          if (k + 2 < body.size() && body.at(k + 1) == u'-') {
            if (body.at(k) > body.at(k + 2)) return false;  // a range backwards: matches nothing
            set += unit(body.at(k).unicode()) + u'-' + unit(body.at(k + 2).unicode());
            k += 2;
          } else {
            set += unit(body.at(k).unicode());
          }
        }
        if (set.isEmpty())
          rx += negate ? QStringLiteral("[\\s\\S]") : QStringLiteral("(?!)");
        else
          rx += (negate ? QStringLiteral("[^") : QStringLiteral("[")) + set + u']';
      } else {
        rx += unit(c);
      }
    }
    rx += QStringLiteral("\\z");
    const QRegularExpression expression(rx);
    if (!expression.isValid()) return std::nullopt;
    return expression.match(text).hasMatch();
  }
};

}  // namespace fuzzing
