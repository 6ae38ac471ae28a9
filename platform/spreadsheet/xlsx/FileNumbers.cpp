#include "platform/spreadsheet/xlsx/FileNumbers.h"

#include <algorithm>
#include <cmath>

#include "platform/spreadsheet/CellPos.h"

namespace xl::xlsx {

namespace numbers {

namespace {
constexpr double kBig = std::numeric_limits<double>::max();
// The largest distance a picture's anchor takes, in EMU: far past the last cell of a sheet
// (16,384 columns of 255 characters, 1,048,576 rows of 409 points are under 1e13).
constexpr double kFarthestEmu = 1e13;
}  // namespace

// clang-format off
//                                    what                                  invalid         refusedBelow  min     max              whole
const NumberRule kColumnWidth      = {"ширина столбцов",                    "недопустима",  0,            0,      kBig};
const NumberRule kBaseColumnWidth  = {"основная ширина столбцов",           "недопустима",  0,            0,      kBig};
const NumberRule kDefaultColumnWidth = {"ширина столбцов по умолчанию",     "недопустима",  0,            0,      kBig};
const NumberRule kRowHeight        = {"высота строки",                      "недопустима",  0,            0,      409};
const NumberRule kDefaultRowHeight = {"высота строк по умолчанию",          "недопустима",  0,            0,      409};
const NumberRule kFontSize         = {"размер шрифта",                      "недопустим",   0,            1,      409};
const NumberRule kPageMargin       = {"поле страницы",                      "недопустимо",  0,            0,      1000.0 / 72};
const NumberRule kPrintScale       = {"масштаб печати",                     "недопустим",   0,            10,     400,             true};
const NumberRule kFitPages         = {"число страниц при вписывании",       "недопустимо",  0,            0,      32767,           true};
const NumberRule kViewZoom         = {"масштаб листа",                      "недопустим",   0,            10,     400,             true};
const NumberRule kFrozenColumns    = {"число закреплённых столбцов",        "недопустимо",  0,            0,      kMaxColumns - 1, true};
const NumberRule kFrozenRows       = {"число закреплённых строк",           "недопустимо",  0,            0,      kMaxRows - 1,    true};
const NumberRule kTint             = {"оттенок цвета",                      "недопустим",   kNone,        -1,     1};
const NumberRule kIndent           = {"отступ",                             "недопустим",   0,            0,      250,             true};
const NumberRule kTextRotation     = {"поворот текста",                     "недопустим",   0,            0,      180,             true};
const NumberRule kThemeColor       = {"номер цвета темы",                   "недопустим",   0,            0,      11,              true};
const NumberRule kPictureColumn    = {"столбец привязки рисунка",           "недопустим",   0,            0,      kMaxColumns - 1, true};
const NumberRule kPictureRow       = {"строка привязки рисунка",            "недопустима",  0,            0,      kMaxRows - 1,    true};
const NumberRule kPictureOffset    = {"смещение рисунка",                   "недопустимо",  kNone,        0,      kFarthestEmu};
const NumberRule kPictureExtent    = {"размер рисунка",                     "недопустим",   0,            0,      kFarthestEmu};
const NumberRule kCellNumber       = {"число",                              "недопустимо",  kNone,        -kBig,  kBig};
// clang-format on

}  // namespace numbers

void NumberNotes::add(const NumberRule& rule, QByteArrayView written) {
  for (Entry& e : m_entries)
    if (e.rule == &rule) {
      ++e.count;
      return;
    }
  m_entries.push_back({&rule, 1, QString::fromUtf8(written.first(std::min<qsizetype>(40, written.size())))});
}

void NumberNotes::add(const NumberNotes& other) {
  for (const Entry& theirs : other.m_entries) {
    bool found = false;
    for (Entry& e : m_entries)
      if (e.rule == theirs.rule) {
        e.count += theirs.count;
        found = true;
      }
    if (!found) m_entries.push_back(theirs);
  }
}

QStringList NumberNotes::lines(const QString& where) const {
  QStringList out;
  const auto shown = [](double bound) { return QString::number(bound, 'g', 6); };
  for (const Entry& e : m_entries)
    out << where + QStringLiteral(
                       "%1: значения вне пределов от %2 до %3 (%4, первое \"%5\") приведены к "
                       "ближайшему пределу")
                       .arg(QString::fromUtf8(e.rule->what), shown(e.rule->min), shown(e.rule->max))
                       .arg(e.count)
                       .arg(e.first);
  return out;
}

std::optional<double> checkedNumber(double value, QByteArrayView written, const NumberRule& rule,
                                    NumberNotes& notes) {
  if (!std::isfinite(value) || value < rule.refusedBelow) return std::nullopt;
  if (value < rule.min) {
    notes.add(rule, written);
    return rule.min;
  }
  if (value > rule.max) {
    notes.add(rule, written);
    return rule.max;
  }
  return value;
}

}  // namespace xl::xlsx
