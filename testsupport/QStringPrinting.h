#pragma once
// How GoogleTest shows Qt's values, and this program's cell values and tables, in a failure
// message. Every test executable gets this header ahead of its sources (testsupport/CMakeLists.txt),
// so no test prints a QString as a list of "2-byte object" values or a file as its characters:
// - a QString in quotes, as UTF-8, whole (a text of several lines keeps its line breaks; the other
//   control characters, which a terminal would act on, as \r or \xNN);
// - a QStringList as all of its texts, one a line when any of them is long or has several lines;
// - a QByteArray as its text when it is short UTF-8 text, else as its size and SHA-1, and a zip
//   file (an xlsx) also as the names of its parts with their CRCs;
// - a QChar, QStringView and QVariant as their text; colours, dates, points, sizes, rectangles,
//   folders and pictures by what they hold;
// - a cell's value (xl::Value) as the cell's text or number, a table (platform::Array2D) row by row.
// testsupport/SameBytes.h compares two files' bytes and names what differs.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <gtest/gtest-printers.h>

#include <ostream>

#include "platform/core/Array2D.h"
#include "platform/spreadsheet/Value.h"

class QColor;
class QDate;
class QDateTime;
class QDir;
class QImage;
class QPoint;
class QRect;
class QSize;
class QTime;
class QVariant;

void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QChar& c, std::ostream* os);
void PrintTo(const QStringView& s, std::ostream* os);
void PrintTo(const QVariant& v, std::ostream* os);
void PrintTo(const QColor& colour, std::ostream* os);
void PrintTo(const QDate& date, std::ostream* os);
void PrintTo(const QTime& time, std::ostream* os);
void PrintTo(const QDateTime& moment, std::ostream* os);
void PrintTo(const QPoint& point, std::ostream* os);
void PrintTo(const QSize& size, std::ostream* os);
void PrintTo(const QRect& rect, std::ostream* os);
void PrintTo(const QDir& dir, std::ostream* os);
void PrintTo(const QImage& picture, std::ostream* os);

namespace xl {

inline void PrintTo(const Value& v, std::ostream* os) {
  switch (v.type()) {
    case Value::Type::Empty:
      *os << "<empty>";
      break;
    case Value::Type::Text:
      ::PrintTo(v.text(), os);
      break;
    case Value::Type::Number:
      *os << ::testing::PrintToString(v.number());
      break;
    case Value::Type::Boolean:
      *os << (v.boolean() ? "TRUE" : "FALSE");
      break;
    case Value::Type::Error:
      *os << errorText(v.error()).toStdString();
      break;
  }
}

}  // namespace xl

namespace platform {

// rows x columns, then each row's cells separated by " | ".
template <typename T>
void PrintTo(const Array2D<T>& table, std::ostream* os) {
  *os << table.rows() << 'x' << table.cols() << " {";
  for (qsizetype r = 1; r <= table.rows(); ++r) {
    *os << "\n  ";
    for (qsizetype c = 1; c <= table.cols(); ++c)
      *os << (c > 1 ? " | " : "") << ::testing::PrintToString(table(r, c));
  }
  *os << (table.rows() > 0 ? "\n}" : "}");
}

}  // namespace platform
