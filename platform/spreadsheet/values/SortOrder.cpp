// The order of values in an ascending sort and the text order behind it.
//
// Texts compare by a key per character, letter case folded: punctuation and blanks first (in the
// order of kPunctuation), then digits, Latin letters, Cyrillic letters (Ё between Е and Ж, as
// the Russian alphabet has it), other letters. Hyphens and apostrophes are skipped in the first
// pass, so "co-op" sorts beside "coop" and not before "co1"; they break ties only.

#include <QString>

#include <cstdint>

#include "platform/spreadsheet/values/ValueRules.h"

namespace xl::values {

namespace {

const QString kPunctuation = QStringLiteral(" !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>");

enum : std::uint32_t {
  kPunctClass = 0x10000,
  kDigitClass = 0x30000,
  kLatinClass = 0x40000,
  kCyrillicClass = 0x50000,
  kOtherClass = 0x60000,
};

bool isIgnorable(char16_t c) { return c == u'-' || c == u'\'' || c == 0x00AD || c == 0x2010 || c == 0x2011; }

std::uint32_t keyOf(QChar ch) {
  QChar c = ch.toLower();
  // Accented Latin letters sort with their base letter (é with e); Cyrillic й and ё stay letters
  // of their own.
  if (c.script() == QChar::Script_Latin && c.decompositionTag() == QChar::Canonical) {
    const QString base = c.decomposition();
    if (!base.isEmpty() && base.at(0).isLetter()) c = base.at(0).toLower();
  }
  const char16_t u = c.unicode();
  if (u >= u'a' && u <= u'z') return kLatinClass + (u - u'a');
  if (u >= 0x0430 && u <= 0x044F) {
    const std::uint32_t order = (u - 0x0430) * 2u + (u > 0x0435 ? 2u : 0u);
    return kCyrillicClass + order;
  }
  if (u == 0x0451) return kCyrillicClass + (0x0435 - 0x0430) * 2u + 1u;  // ё right after е
  if (c.isDigit()) return kDigitClass + static_cast<std::uint32_t>(c.digitValue());
  if (c.isLetter()) return (c.script() == QChar::Script_Cyrillic ? kCyrillicClass + 0x1000 : kOtherClass) + u;
  const qsizetype p = kPunctuation.indexOf(c);
  return kPunctClass + (p >= 0 ? static_cast<std::uint32_t>(p) : 0x100u + u);
}

int rank(const Value& v) {
  switch (v.type()) {
    case Value::Type::Number:
      return 0;
    case Value::Type::Text:
      return 1;
    case Value::Type::Boolean:
      return 2;
    case Value::Type::Error:
      return 3;
    case Value::Type::Empty:
      return 4;
  }
  return 4;
}

}  // namespace

int compareText(const QString& a, const QString& b) {
  if (a == b) return 0;
  qsizetype i = 0, j = 0;
  int ignoredA = 0, ignoredB = 0;
  for (;;) {
    while (i < a.size() && isIgnorable(a.at(i).unicode())) ++i, ++ignoredA;
    while (j < b.size() && isIgnorable(b.at(j).unicode())) ++j, ++ignoredB;
    if (i == a.size() || j == b.size()) break;
    const std::uint32_t ka = keyOf(a.at(i)), kb = keyOf(b.at(j));
    if (ka != kb) return ka < kb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  if (ignoredA != ignoredB) return ignoredA < ignoredB ? -1 : 1;
  // Equal letters in equal places: only the places of the hyphens or apostrophes, or letter
  // case, can differ; case does not count.
  const int c = a.compare(b, Qt::CaseInsensitive);
  if (c == 0) return 0;
  for (qsizetype k = 0; k < qMin(a.size(), b.size()); ++k) {
    const bool ia = isIgnorable(a.at(k).unicode()), ib = isIgnorable(b.at(k).unicode());
    if (ia != ib) return ia ? 1 : -1;
  }
  return c < 0 ? -1 : 1;
}

int compareForSort(const Value& a, const Value& b) {
  const int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (a.type()) {
    case Value::Type::Number:
      return a.number() < b.number() ? -1 : a.number() > b.number() ? 1 : 0;
    case Value::Type::Text:
      return compareText(a.text(), b.text());
    case Value::Type::Boolean:
      return static_cast<int>(a.boolean()) - static_cast<int>(b.boolean());
    default:
      return 0;  // errors and empty cells keep their order among themselves
  }
}

}  // namespace xl::values
