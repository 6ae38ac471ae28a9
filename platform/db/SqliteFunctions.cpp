#include "platform/db/SqliteFunctions.h"

#include <QDate>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <bit>
#include <cstdint>
#include <string_view>

#include <sqlite3.h>

#include "platform/core/Error.h"

namespace platform::db {

namespace {

QStringView utf16View(const void* data, int bytes) {
  return QStringView(static_cast<const char16_t*>(data), bytes / 2);
}

QStringView valueView(sqlite3_value* value) {
  const void* data = sqlite3_value_text16(value);
  return data ? utf16View(data, sqlite3_value_bytes16(value)) : QStringView();
}

int collateNoCase(void*, int bytesA, const void* a, int bytesB, const void* b) {
  return compareNoCase(utf16View(a, bytesA), utf16View(b, bytesB));
}

// The UTF-16 units of well-formed UTF-8 (as SQLite stores the texts it was given), appended to
// `units`; false, with `units` in any state, for bytes that are not.
template <typename Units>
bool appendUtf16(const unsigned char* bytes, int size, Units& units) {
  for (int i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    if (lead < 0x80) {
      units.append(char16_t(lead));
      ++i;
      continue;
    }
    const int length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
    if (length == 0 || i + length > size) return false;
    char32_t character = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      character = (character << 6) | (bytes[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and characters past U+10FFFF are not well formed.
    if ((length == 3 && (character < 0x800 || (character >= 0xD800 && character <= 0xDFFF))) ||
        (length == 4 && (character < 0x10000 || character > 0x10FFFF)))
      return false;
    if (character > 0xFFFF) {
      units.append(QChar::highSurrogate(character));
      units.append(QChar::lowSurrogate(character));
    } else {
      units.append(char16_t(character));
    }
    i += length;
  }
  return true;
}

// One character of well-formed UTF-8 in the basic plane, read at `at`, which moves past it; -1,
// with `at` left, for a character past it or bytes that are not well formed.
int basicCharacter(const unsigned char* bytes, int size, int& at) {
  const unsigned char lead = bytes[at];
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  const auto follows = [&](int k) { return at + k < size && (bytes[at + k] & 0xC0) == 0x80; };
  if (lead >= 0xC2 && lead <= 0xDF && follows(1)) {
    const int character = ((lead & 0x1F) << 6) | (bytes[at + 1] & 0x3F);
    at += 2;
    return character;
  }
  if (lead >= 0xE0 && lead <= 0xEF && follows(1) && follows(2)) {
    const int character = ((lead & 0x0F) << 12) | ((bytes[at + 1] & 0x3F) << 6) | (bytes[at + 2] & 0x3F);
    // Overlong forms and surrogates are not well formed.
    if (character < 0x800 || (character >= 0xD800 && character <= 0xDFFF)) return -1;
    at += 3;
    return character;
  }
  return -1;
}

// compareNoCase of the texts in UTF-16, made on the stack.
int compareConverted(const unsigned char* a, int bytesA, const unsigned char* b, int bytesB) {
  QVarLengthArray<char16_t, 128> unitsA, unitsB;
  if (appendUtf16(a, bytesA, unitsA) && appendUtf16(b, bytesB, unitsB))
    return compareNoCase(QStringView(unitsA.data(), unitsA.size()),
                         QStringView(unitsB.data(), unitsB.size()));
  return compareNoCase(QString::fromUtf8(reinterpret_cast<const char*>(a), bytesA),
                       QString::fromUtf8(reinterpret_cast<const char*>(b), bytesB));
}

// The collation for a database that keeps its texts in UTF-8: compareNoCaseUtf8, so that a
// comparison of every row of a large table costs no conversion by SQLite and no allocation.
int collateNoCaseUtf8(void*, int bytesA, const void* a, int bytesB, const void* b) {
  return compareNoCaseUtf8(std::string_view(static_cast<const char*>(a), std::size_t(bytesA)),
                           std::string_view(static_cast<const char*>(b), std::size_t(bytesB)));
}

void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
  // SQL's "a LIKE b ESCAPE c" arrives as like(b, a, c).
  for (int i = 0; i < argc; ++i) {
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
      sqlite3_result_null(context);
      return;
    }
  }
  QChar escape;
  if (argc == 3) {
    const QStringView e = valueView(argv[2]);
    if (e.size() != 1) {
      sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
      return;
    }
    escape = e.front();
  }
  sqlite3_result_int(context, likeNoCase(valueView(argv[1]), valueView(argv[0]), escape) ? 1 : 0);
}

void isDateFunction(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
    sqlite3_result_int(context, 0);
    return;
  }
  const QString text = valueView(argv[0]).toString();
  sqlite3_result_int(context, IsDateText(text) ? 1 : 0);
}

void check(sqlite3* handle, int rc, const char* what) {
  if (rc != SQLITE_OK)
    throw Error(
        QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromUtf8(sqlite3_errmsg(handle))));
}

bool validTime(const QString& h, const QString& m, const QString& s) {
  if (h.isEmpty()) return true;
  return h.toInt() < 24 && m.toInt() < 60 && (s.isEmpty() || s.toInt() < 60);
}

}  // namespace

void registerSqliteFunctions(sqlite3* handle) {
  if (!handle) throw Error(QStringLiteral("Нет дескриптора базы данных SQLite"));
  const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
  check(handle,
        sqlite3_create_collation_v2(handle, kNoCaseCollation, SQLITE_UTF16, nullptr, collateNoCase, nullptr),
        "UNICODE_NOCASE");
  // The same collation again for texts kept in UTF-8: SQLite takes the one of the database's own
  // encoding and so converts no stored text at a comparison.
  check(
      handle,
      sqlite3_create_collation_v2(handle, kNoCaseCollation, SQLITE_UTF8, nullptr, collateNoCaseUtf8, nullptr),
      "UNICODE_NOCASE");
  check(
      handle,
      sqlite3_create_function_v2(handle, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr),
      "LIKE");
  check(
      handle,
      sqlite3_create_function_v2(handle, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr),
      "LIKE");
  check(handle,
        sqlite3_create_function_v2(handle, "isdate", 1, flags, nullptr, isDateFunction, nullptr, nullptr,
                                   nullptr),
        "ISDATE");
}

int compareNoCase(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive); }

int compareNoCaseUtf8(std::string_view a, std::string_view b) {
  const auto* textA = reinterpret_cast<const unsigned char*>(a.data());
  const auto* textB = reinterpret_cast<const unsigned char*>(b.data());
  const int sizeA = int(a.size()), sizeB = int(b.size());
  // Character by character up to the first pair that differs: while every character is of the
  // basic plane it is one UTF-16 unit, folded on its own, as compareNoCase compares units. A
  // character past that plane, or bytes that are not well formed, before the difference leave the
  // whole comparison to the UTF-16 texts.
  int atA = 0, atB = 0;
  while (atA < sizeA && atB < sizeB) {
    const int characterA = basicCharacter(textA, sizeA, atA);
    const int characterB = basicCharacter(textB, sizeB, atB);
    if (characterA < 0 || characterB < 0) return compareConverted(textA, sizeA, textB, sizeB);
    if (characterA == characterB) continue;
    const int difference =
        int(QChar::toCaseFolded(char32_t(characterA))) - int(QChar::toCaseFolded(char32_t(characterB)));
    if (difference != 0) return difference;
  }
  // One text begins the other: the shorter first (any bytes left make at least one unit).
  return atA < sizeA ? 1 : (atB < sizeB ? -1 : 0);
}

namespace {

// Hands each unit of the text, as the collation sees it, to `take`.
template <typename Take>
void forEachFolded(QStringView text, Take&& take) {
  char16_t previous = 0;
  for (const QChar c : text) {
    const char16_t unit = c.unicode();
    // Latin letters, digits and signs as Unicode folds them: only the capital letters change.
    if (unit < 0x80) {
      take(unit >= u'A' && unit <= u'Z' ? char32_t(unit + (u'a' - u'A')) : char32_t(unit));
      previous = unit;
      continue;
    }
    const char32_t character = QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(previous)
                                   ? QChar::surrogateToUcs4(previous, unit)
                                   : char32_t(unit);
    take(QChar::toCaseFolded(character));
    previous = unit;
  }
}

}  // namespace

std::u32string foldNoCase(QStringView text) {
  std::u32string folded;
  folded.reserve(size_t(text.size()));
  forEachFolded(text, [&](char32_t unit) { folded.push_back(unit); });
  return folded;
}

namespace {

// The kinds of values in the order SQLite places them, the first unit of a value's key.
enum KeyKind : char32_t { kNullKey = 1, kNumberKey, kTextKey, kBlobKey };

// Every value of a key's sequence as one unit below 0xE000, or as two: 0xE000 plus its bits from
// the 17th on, then its low 16 bits; the order of the values is kept.
void putKeyUnit(std::u16string& key, char32_t v) {
  if (v < 0xE000) {
    key.push_back(char16_t(v));
  } else {
    key.push_back(char16_t(0xE000 + (v >> 16)));
    key.push_back(char16_t(v & 0xFFFF));
  }
}

}  // namespace

// A value's key: its kind, its units each raised above 0, then 0, so that a value that begins
// another comes before it.
void appendOrderKey(std::u16string& key, QStringView text) {
  putKeyUnit(key, kTextKey);
  forEachFolded(text, [&](char32_t unit) { putKeyUnit(key, unit + 1); });
  putKeyUnit(key, 0);
}

void appendOrderKey(std::u16string& key, const QVariant& value) {
  if (value.isNull() || !value.isValid()) {
    putKeyUnit(key, kNullKey);
  } else {
    switch (value.typeId()) {
      case QMetaType::LongLong:
      case QMetaType::Int:
      case QMetaType::ULongLong:
      case QMetaType::UInt:
      case QMetaType::Double: {
        // The bits of the double made to sort as an unsigned number (negatives inverted), -0 as 0,
        // in four pieces of 16 bits.
        const double number = value.toDouble();
        std::uint64_t bits = std::bit_cast<std::uint64_t>(number == 0 ? 0.0 : number);
        bits = (bits >> 63) ? ~bits : bits | (std::uint64_t(1) << 63);
        putKeyUnit(key, kNumberKey);
        for (int shift = 48; shift >= 0; shift -= 16) putKeyUnit(key, char32_t((bits >> shift) & 0xFFFF) + 1);
        break;
      }
      case QMetaType::QByteArray: {
        putKeyUnit(key, kBlobKey);
        const QByteArray bytes = value.toByteArray();
        for (const char byte : bytes) putKeyUnit(key, char32_t(static_cast<unsigned char>(byte)) + 1);
        break;
      }
      default:
        appendOrderKey(key, QStringView(value.toString()));
        return;
    }
  }
  putKeyUnit(key, 0);
}

bool likeNoCase(QStringView text, QStringView pattern, QChar escape) {
  auto same = [](QChar x, QChar y) { return x == y || x.toCaseFolded() == y.toCaseFolded(); };
  // Two-pointer matching with one backtrack point: on a mismatch after "%", the "%" takes one
  // more character of the text and the rest of the pattern is tried again.
  qsizetype t = 0, p = 0;
  qsizetype starP = -1, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size()) {
      const QChar c = pattern[p];
      if (!escape.isNull() && c == escape && p + 1 < pattern.size()) {
        if (same(pattern[p + 1], text[t])) {
          p += 2;
          ++t;
          continue;
        }
      } else if (c == u'%') {
        starP = ++p;
        starT = t;
        continue;
      } else if (c == u'_' || same(c, text[t])) {
        ++p;
        ++t;
        continue;
      }
    }
    if (starP < 0) return false;
    p = starP;
    t = ++starT;
  }
  while (p < pattern.size() && pattern[p] == u'%') ++p;
  return p == pattern.size();
}

bool IsDateText(const QString& text) {
  static const QRegularExpression dayFirst(
      QStringLiteral(R"(^(\d{1,2})([./-])(\d{1,2})\2(\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  static const QRegularExpression yearFirst(
      QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  const QString t = text.trimmed();
  if (const auto m = dayFirst.match(t); m.hasMatch()) {
    int year = m.captured(4).toInt();
    // Two-digit years as people read them: 00-29 this century, 30-99 the last one.
    if (m.captured(4).size() == 2) year += year < 30 ? 2000 : 1900;
    return QDate::isValid(year, m.captured(3).toInt(), m.captured(1).toInt()) &&
           validTime(m.captured(5), m.captured(6), m.captured(7));
  }
  if (const auto m = yearFirst.match(t); m.hasMatch()) {
    return QDate::isValid(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) &&
           validTime(m.captured(4), m.captured(5), m.captured(6));
  }
  return false;
}

}  // namespace platform::db
