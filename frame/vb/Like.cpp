#include "frame/vb/Like.h"

#include <vector>

namespace vb {

namespace {

struct Item {
  enum Kind { Star, AnyOne, Digit, Set, Literal } kind;
  QChar ch;                                           // Literal
  bool negate = false;                                // Set
  std::vector<std::pair<char16_t, char16_t>> ranges;  // Set: inclusive code ranges
};

bool compile(const QString& pattern, std::vector<Item>& items) {
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == u'*') {
      if (items.empty() || items.back().kind != Item::Star) items.push_back({Item::Star, {}, false, {}});
    } else if (c == u'?') {
      items.push_back({Item::AnyOne, {}, false, {}});
    } else if (c == u'#') {
      items.push_back({Item::Digit, {}, false, {}});
    } else if (c == u'[') {
      const qsizetype close = pattern.indexOf(u']', i + 1);
      if (close < 0) return false;
      QString body = pattern.mid(i + 1, close - i - 1);
      Item set{Item::Set, {}, false, {}};
      if (body.startsWith(u'!')) {
        set.negate = true;
        body.remove(0, 1);
      }
      for (qsizetype k = 0; k < body.size(); ++k) {
        const char16_t from = body.at(k).unicode();
        // A hyphen between two characters makes a range; first or last it is itself.
        if (k + 2 < body.size() && body.at(k + 1) == u'-') {
          const char16_t to = body.at(k + 2).unicode();
          if (from > to) return false;
          set.ranges.emplace_back(from, to);
          k += 2;
        } else {
          set.ranges.emplace_back(from, from);
        }
      }
      items.push_back(std::move(set));
      i = close;
    } else {
      items.push_back({Item::Literal, c, false, {}});
    }
  }
  return true;
}

bool inRanges(const Item& set, QChar c) {
  for (const auto& [lo, hi] : set.ranges)
    if (c.unicode() >= lo && c.unicode() <= hi) return true;
  return false;
}

bool matchOne(const Item& item, QChar c, Qt::CaseSensitivity cs) {
  switch (item.kind) {
    case Item::AnyOne:
      return true;
    case Item::Digit:
      return c >= u'0' && c <= u'9';
    case Item::Literal:
      return cs == Qt::CaseSensitive ? c == item.ch : c.toCaseFolded() == item.ch.toCaseFolded();
    case Item::Set: {
      bool hit = inRanges(item, c);
      if (!hit && cs == Qt::CaseInsensitive) hit = inRanges(item, c.toLower()) || inRanges(item, c.toUpper());
      return hit != item.negate;
    }
    case Item::Star:
      break;
  }
  return false;
}

}  // namespace

bool Like(const QString& text, const QString& pattern, Qt::CaseSensitivity cs) {
  std::vector<Item> items;
  if (!compile(pattern, items)) return false;

  // Greedy matching with one backtrack point per star: linear in practice, no recursion.
  size_t p = 0;
  qsizetype t = 0;
  size_t starP = SIZE_MAX;
  qsizetype starT = 0;
  while (t < text.size()) {
    if (p < items.size() && items[p].kind == Item::Star) {
      starP = p++;
      starT = t;
    } else if (p < items.size() && matchOne(items[p], text.at(t), cs)) {
      ++p;
      ++t;
    } else if (starP != SIZE_MAX) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < items.size() && items[p].kind == Item::Star) ++p;
  return p == items.size();
}

QString LikeLiteral(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'*' || c == u'?' || c == u'#' || c == u'[') {
      out += u'[';
      out += c;
      out += u']';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace vb
