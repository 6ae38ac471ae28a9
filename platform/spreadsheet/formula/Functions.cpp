// The table of worksheet functions: name, argument counts, implementation. A call with too few
// or too many arguments is refused at parse time, as the spreadsheet refuses to enter it.

#include "platform/spreadsheet/formula/Functions.h"

#include <QHash>

#include <iterator>

#include "platform/spreadsheet/formula/FunctionsImpl.h"

namespace xl::formula {

namespace {

constexpr int kMany = 255;

const FunctionInfo kFunctions[] = {
    {"ABS", 1, 1, fn::Abs},         {"AND", 1, kMany, fn::And},
    {"COLUMN", 0, 1, fn::Column},   {"CONCATENATE", 1, kMany, fn::Concatenate},
    {"COUNT", 1, kMany, fn::Count}, {"COUNTA", 1, kMany, fn::CountA},
    {"FALSE", 0, 0, fn::False},     {"FIND", 2, 3, fn::Find},
    {"IF", 2, 3, fn::If},           {"IFERROR", 2, 2, fn::IfError},
    {"INT", 1, 1, fn::Int},         {"ISBLANK", 1, 1, fn::IsBlank},
    {"ISERROR", 1, 1, fn::IsError}, {"ISNUMBER", 1, 1, fn::IsNumber},
    {"LEFT", 1, 2, fn::Left},       {"LEN", 1, 1, fn::Len},
    {"LOWER", 1, 1, fn::Lower},     {"MAX", 1, kMany, fn::Max},
    {"MID", 3, 3, fn::Mid},         {"MIN", 1, kMany, fn::Min},
    {"NOT", 1, 1, fn::Not},         {"OR", 1, kMany, fn::Or},
    {"RIGHT", 1, 2, fn::Right},     {"ROUND", 2, 2, fn::Round},
    {"ROW", 0, 1, fn::Row},         {"SEARCH", 2, 3, fn::Search},
    {"SUM", 1, kMany, fn::Sum},     {"TEXT", 2, 2, fn::Text},
    {"TRIM", 1, 1, fn::Trim},       {"TRUE", 0, 0, fn::True},
    {"UPPER", 1, 1, fn::Upper},     {"VALUE", 1, 1, fn::ValueOf},
};

static_assert(std::size(kFunctions) < 0xFF, "function ids are bytes below kUnknownFunction");

}  // namespace

const FunctionInfo* findFunction(QStringView name, std::uint8_t* id) {
  static const QHash<QString, std::uint8_t> byName = [] {
    QHash<QString, std::uint8_t> h;
    for (size_t i = 0; i < std::size(kFunctions); ++i)
      h.insert(QString::fromLatin1(kFunctions[i].name), static_cast<std::uint8_t>(i));
    return h;
  }();
  const auto it = byName.constFind(name.toString().toUpper());
  if (it == byName.constEnd()) return nullptr;
  if (id) *id = it.value();
  return &kFunctions[it.value()];
}

const FunctionInfo& functionInfo(std::uint8_t id) { return kFunctions[id]; }

}  // namespace xl::formula
