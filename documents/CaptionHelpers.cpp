// Caption language, font sizes by font, the user's vertical alignment, and small cell and text
// helpers of the document class.

#include <utility>

#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/Settings.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"
#include "platform/ui/ScreenCatchUp.h"

using namespace Qt::StringLiterals;

namespace {

// Russian and English forms of the frame and heading captions, in the order they are tried.
// All letters of the Russian column are Cyrillic (the "А" of "Формат А4" too), all of the
// English one Latin; "Approved" stands twice, so it turns back into "Утв.", the earlier row.
const std::pair<QString, QString> kCaptions[] = {
    {u"Перв. примен."_s, u"Primary app."_s},
    {u"Справ. №"_s, u"Referential №"_s},
    {u"Инв. № подл."_s, u"Inv. № orig."_s},
    {u"Подп. и дата"_s, u"Sign. & date"_s},
    {u"Инв. № дубл."_s, u"Inv. № dupl."_s},
    {u"Взам. инв. №"_s, u"Insted inv. №"_s},
    {u"Формат"_s, u"Size"_s},
    {u"Зона"_s, u"Zone"_s},
    {u"Поз."_s, u"Item"_s},
    {u"Обозначение"_s, u"Designation"_s},
    {u"Наименование"_s, u"Name"_s},
    {u"Кол."_s, u"Quant"_s},
    {u"Приме-\nчание"_s, u"Remark"_s},
    {u"Изм."_s, u"Rev."_s},
    {u"№ докум."_s, u"№ docum."_s},
    {u"Подп."_s, u"Sign."_s},
    {u"Дата"_s, u"Date"_s},
    {u"Разраб."_s, u"Designed"_s},
    {u"Пров."_s, u"Checked"_s},
    {u"Н. контр."_s, u"Inspector"_s},
    {u"Утв."_s, u"Approved"_s},
    {u"Лит."_s, u"Letter"_s},
    {u"Лист"_s, u"Page"_s},
    {u"Листов"_s, u"Pages"_s},
    {u"Копировал"_s, u"Copied"_s},
    {u"Формат А4"_s, u"Size A4"_s},
    {u"Утвержден"_s, u"Approved"_s},
};

}  // namespace

// Matches the whole caption exactly, letter case included, against both columns, so a caption
// already in the wanted language comes back the same and one in the other language is switched:
// "Sign." gives "Подп." when Russian is wanted. Text found in neither column is returned
// unchanged.
QString clsOstrim::RusOrEng(const QString& sName) const {
  // The member flag forces Russian whatever the setting says; without it, any LanguageSpec other
  // than "0", an empty one included, selects English.
  const bool russian = m_russianCaptions || frame::settings.LanguageSpec == u"0"_s;
  for (const auto& [rus, eng] : kCaptions)
    if (sName == rus || sName == eng) return russian ? rus : eng;
  return sName;
}

// Codes 1 and 2 select centre and top; every other value, 0 included, falls back to bottom.
xl::XlVAlign clsOstrim::VerticAlignByUser() const {
  switch (m_verticAlign) {
    case 1:
      return xl::XlVAlign::Center;
    case 2:
      return xl::XlVAlign::Top;
    default:
      return xl::XlVAlign::Bottom;
  }
}

float clsOstrim::FontSizeByFontName(const QString& sFontName, float nArial, float nCalibri, float nGost,
                                    float nNarrow, float nOther) const {
  return Commun::GuardWith(
      [](const QString& description) { Commun::ShowMessage(u"FontSizeByFontName:\r\r"_s + description); },
      0.0f,
      [&] {
        if (sFontName == u"Arial"_s) return nArial;
        if (sFontName == u"Calibri"_s) return nCalibri;
        if (sFontName == u"GOST type A"_s) return nGost;
        if (sFontName == u"Arial Narrow"_s) return nNarrow;
        // A size of 0 or less for other fonts means they share the Arial size; FontSizeByLength
        // relies on this by passing 0.
        return nOther > 0 ? nOther : nArial;
      });
}

// Counts the untrimmed text of the stored value, so spaces count too: 13 or more characters set
// size 8, 11 or 12 set size 10, and 10 or fewer leave the cell's font size as it is. A size
// reduced earlier is therefore not restored here when the text gets shorter.
qint32 clsOstrim::FontSizeByLength(const xl::Range& cell, const QString& sFontName) const {
  const qint32 n = static_cast<qint32>(VarToText(cell.value2(), false).size());
  if (n > 12)
    cell.font().setSize(FontSizeByFontName(sFontName, 8, 8, 8, 8, 0));
  else if (n > 10)
    cell.font().setSize(FontSizeByFontName(sFontName, 10, 10, 10, 10, 0));
  return n;
}

QString clsOstrim::VarToText(const xl::Value& value, bool bTrim) {
  QString s;
  switch (value.type()) {
    case xl::Value::Type::Empty:
    case xl::Value::Type::Error:
      // Empty and error cells both read as no text, so FontSizeByLength gets 0 for them and leaves
      // their font alone.
      return QString();
    case xl::Value::Type::Text:
      s = value.text();
      break;
    case xl::Value::Type::Number:
      s = vb::CStrDbl(value.number());
      break;
    case xl::Value::Type::Boolean:
      s = value.boolean() ? u"True"_s : u"False"_s;
      break;
  }
  return bTrim ? vb::Trim(s) : s;
}

void clsOstrim::PanelText(platform::ui::StatusPanel* pn, const QString& sText) const {
  if (!pn) return;
  pn->setText(sText);
  platform::ui::catchUpScreen();
}

void clsOstrim::BorderTopDouble(const xl::Range& range) const {
  const xl::Border top = range.borders(xl::XlBordersIndex::EdgeTop);
  top.setLineStyle(xl::XlLineStyle::Double);
  top.setWeight(xl::XlBorderWeight::Thick);
}

// Each pass replaces pairs, so a long run needs several: 5 spaces become 3, then 2, then 1.
// Leading and trailing runs shrink to one space and are not removed.
QString clsOstrim::DoubleSpacesRemove(const QString& text) {
  QString s = text;
  while (s.contains(u"  "_s)) s.replace(u"  "_s, u" "_s);
  return s;
}

// Repeats only the first character of the text: 3 and "ab" give "aaa".
QString clsOstrim::StringRepeat(qint16 count, const QString& text) {
  // The empty check must come before at(0), which needs at least one character.
  if (count <= 0 || text.isEmpty()) return QString();
  return QString(count, text.at(0));
}
