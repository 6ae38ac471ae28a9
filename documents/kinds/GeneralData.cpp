// The general data (OD) and the register of the main set (VK): row number, format, designation,
// name, sheets and note, with the list link in G1. The two headings differ in one letter only:
// the first letter of the second line of A1 is the Cyrillic es (U+0441) in OD and the Latin c
// (U+0063) in VK; every other letter is Cyrillic. "№" is the numero sign, followed directly by
// the line feed. Recognition tells the kinds apart by that letter, so neither text may ever be
// normalised.

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

using namespace data;

const QStringList kCommon = {u"Формат"_s, u"Обозначение"_s, u"Наименование"_s, u"Кол.\nлистов"_s,
                             u"Примечание"_s};

DocumentKind Kind(const char* name, qint32 editCode, const QString& rowNumber, int order,
                  const char* entryLabel, const char* formedLabel) {
  const QStringList texts = QStringList{rowNumber} + kCommon;
  DocumentKind k = A4Register(name, editCode);
  k.heading.rows.clear();
  k.heading.columns = {
      // Forming numbers the rows, so the numbers go on every run.
      {.columns = u"A"_s,
       .width = 3,
       .cleared = true,
       .format = {.size = {12, 8, 14, 14},
                  .align = kCentre,
                  .wrap = false,
                  .shrink = true,
                  .numberFormat = u"General"_s}},
      {.columns = u"B"_s, .width = 3, .format = {.size = {11, 12, 14, 12}}},
      TextColumn(u"C"_s, 32, {.shrink = true}),
      TextColumn(u"D"_s, 34),
      {.columns = u"E"_s, .width = 5, .format = {.size = {12, 10, 13, 13}, .shrink = true}},
      {.columns = u"F"_s, .width = 15.5, .format = {.shrink = true}},
  };
  k.heading.cells = {
      Caption(u"A1"_s, texts[0],
              {.size = {10, 12, 11, 11}, .valign = VAlign::Centre, .orientation = 90, .wrap = true}),
      Caption(u"B1"_s, texts[1], {.size = {9, 9, 12, 11}}),
      Caption(u"C1"_s, texts[2]),
      Caption(u"D1"_s, texts[3]),
      Caption(u"E1"_s, texts[4], {.size = {11, 12, 14, 14}}),
      Caption(u"F1"_s, texts[5]),
      {.cells = u"A1:F1"_s, .format = {.valign = VAlign::Centre}},
      {.cells = u"A1:B1,E1"_s, .format = {.orientation = 90}, .when = When::NewSheet},
      {.cells = u"C1:F1"_s, .format = {.align = kCentre}, .when = When::NewSheet},
  };
  k.heading.listLink = u"G1"_s;
  k.heading.activates = true;
  k.signatures = {
      Entry(order, entryLabel),
      Formed(order + 10, formedLabel, Tests({u"C1"_s, u"D1"_s, u"E1"_s, u"O1"_s, u"U1"_s, u"W1"_s}, texts)),
  };
  k.a4 = {{u"F:N", u"P:T", u"V", u"X:Z"}, {u"E:N", u"O:T", u"U:V", u"W:Z"}, true};
  return k;
}

}  // namespace

void GeneralData(std::vector<DocumentKind>& table) {
  DocumentKind od =
      Kind("OD", DocumentState::OD_EDIT, u"№\n\u0441троки"_s, 560, "OD data entry", "OD formed");
  od.failure = u"ColWidthAndHead_OD: "_s;
  od.title = {.fixed = u"Общие данные"_s};
  od.types = {.order = 150, .texts = {u"Общие данные"_s}};
  table.push_back(std::move(od));

  DocumentKind vk =
      Kind("VK", DocumentState::VK_EDIT, u"№\n\u0063троки"_s, 580, "VK data entry", "VK formed");
  // The main set reports under the name of the steps it shares with the general data.
  vk.failure = u"ColWidthAndHead_OD_and_VK: "_s;
  vk.title = {.fixed = u"Ведомость основного\nкомплекта"_s};
  vk.types = {.order = 160, .texts = {u"Ведомость основного комплекта"_s}};
  table.push_back(std::move(vk));
}

}  // namespace kinds
