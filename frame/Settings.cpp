#include "frame/Settings.h"

#include <array>
#include <exception>

#include "frame/ErrorHandler.h"
#include "frame/SettingsTable.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"

using namespace Qt::Literals::StringLiterals;

namespace frame {

// SettingsNeighbours.cpp: the first whole number of a text, as the helper object finds it.
QString FirstWholeNumberText(const QString& text);

namespace {

// The value of a text under a rule, as the slot's type holds it.
struct Converted {
  bool flag = false;
  QString text;
};

Converted Convert(const SettingDef& row, const QString& text) {
  Converted c;
  switch (row.rule) {
    case Rule::FlagUnlessZero:
      c.flag = text != u"0"_s;
      break;
    case Rule::FlagOnlyOne:
      c.flag = text == u"1"_s;
      break;
    case Rule::Choice:
      c.text = row.allowed.contains(text) ? text : row.repair;
      break;
    case Rule::Text:
      c.text = text;
      break;
    case Rule::TextOrDefault:
      c.text = text.isEmpty() ? row.defaultText : text;
      break;
    case Rule::TrimmedOrDefault: {
      const QString t = vb::Trim(text);
      c.text = t.isEmpty() ? row.defaultText : t;
      break;
    }
    case Rule::NumericTextOrDefault:
    case Rule::RealOrDefault:
      c.text = vb::IsNumeric(text) ? text : row.repair;
      break;
    case Rule::Constant:
      c.text = row.repair;
      break;
    case Rule::WholeNumber:
    case Rule::FirstWholeNumber:
    case Rule::TextList:
    case Rule::NumberList:
      c.text = text;
      break;
  }
  return c;
}

void FillNumberList(const SettingDef& row, std::span<qint32> slot, const QString& text) {
  const QStringList parts = vb::Split(text, u","_s);
  std::array<qint32, 16> values{};
  const bool fits = parts.size() == row.count && static_cast<size_t>(row.count) == slot.size() &&
                    slot.size() <= values.size();
  if (fits) {
    try {
      for (qsizetype i = 0; i < parts.size(); ++i) values[i] = vb::CLng(parts[i]);
    } catch (...) {
      for (qint32& v : slot) v = row.fallback;
      throw;
    }
    for (size_t i = 0; i < slot.size(); ++i) slot[i] = values[i];
  } else {
    for (qint32& v : slot) v = row.fallback;
  }
}

const SettingDef& RowOf(const std::vector<SettingDef>& table, const void* target) {
  const QString key = keyOf(target);
  const SettingDef* row = findSetting(table, key);
  if (!row) throw platform::Error(u"Нет ключа настройки"_s);
  return *row;
}

void ReadNumberList(const void* target, qint32 fallback) {
  const std::vector<SettingDef> table = SettingsTable();
  SettingDef row = RowOf(table, target);
  row.fallback = fallback;
  ApplyRule(row, ReadStoreText(row.key, row.defaultText));
}

}  // namespace

void ApplyRule(const SettingDef& row, const QString& text) {
  const Converted c = Convert(row, text);
  std::visit(
      [&](auto slot) {
        using T = decltype(slot);
        if constexpr (std::is_same_v<T, bool*>) {
          *slot = c.flag;
        } else if constexpr (std::is_same_v<T, QString*>) {
          *slot = c.text;
        } else if constexpr (std::is_same_v<T, qint32*>) {
          *slot =
              row.rule == Rule::FirstWholeNumber ? vb::CLng(FirstWholeNumberText(c.text)) : vb::CLng(c.text);
        } else if constexpr (std::is_same_v<T, double*>) {
          *slot = vb::CDbl(c.text);
        } else if constexpr (std::is_same_v<T, QStringList*>) {
          *slot = vb::Split(c.text, u","_s);
        } else {
          FillNumberList(row, slot, c.text);
        }
      },
      row.slot);
}

}  // namespace frame

namespace Commun {

void GetSettingReg() {
  using frame::Rule;
  const std::vector<frame::SettingDef> table = frame::SettingsTable();
  QString firstFailure;
  bool failed = false;
  auto note = [&](const frame::SettingDef& row, const std::exception& e) {
    if (row.group < 13 && !failed) {
      failed = true;
      firstFailure = platform::describe(e);
    }
  };
  for (const frame::SettingDef& row : table) {
    try {
      const std::optional<QString> fixedText = row.fixed ? row.fixed() : std::nullopt;
      const QString text = fixedText ? *fixedText : frame::ReadStoreText(row.key, row.defaultText);
      try {
        frame::ApplyRule(row, text);
      } catch (const std::exception& e) {
        // A number list already holds its fallback; any other key takes its default.
        if (row.rule != Rule::NumberList) frame::ApplyRule(row, row.defaultText);
        note(row, e);
      }
      if (row.after) row.after(fixedText.has_value());
    } catch (const std::exception& e) {
      note(row, e);
    }
  }
  if (failed) ReportError(u"GetSettingReg"_s, firstFailure);
}

void ReadItemsStep(qint32 fallback) {
  frame::ReadNumberList(frame::settings.ItemsStepBeteenRecords.data(), fallback);
}
void ReadItemsReserve(qint32 fallback) {
  frame::ReadNumberList(frame::settings.ItemsReserveBeteenSections.data(), fallback);
}
void ReadEmptyRowsRecords(qint32 fallback) {
  frame::ReadNumberList(frame::settings.EmptyRowsBeteenRecords.data(), fallback);
}
void ReadEmptyRowsSections(qint32 fallback) {
  frame::ReadNumberList(frame::settings.EmptyRowsBeteenSections.data(), fallback);
}

}  // namespace Commun
