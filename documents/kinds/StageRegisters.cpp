// The registers of the design stages (PT_EP_TP: technical proposal, draft and technical design:
// row number, format, designation, name, sheets, copy number, remark) and the connection table
// (TB: conductor, position, from, to, length, note), with the list link right of the last
// heading. Recognition also takes TB's shorter length heading, which no writer writes.

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

using namespace data;

void StageRegisters(std::vector<DocumentKind>& table) {
  DocumentKind stages = A4Register("PT_EP_TP", DocumentState::PT_EP_TP_EDIT);
  const QStringList texts = {u"№ строки"_s,     u"Формат"_s,  u"Обозначение"_s,  u"Наименование"_s,
                             u"Кол.\nлистов"_s, u"№\nэкз."_s, u"Приме-\nчание"_s};
  stages.heading.columns = {
      NumberedColumn(),
      {.columns = u"B"_s, .width = 3, .format = {.size = {11, 12, 14, 12}, .numberFormat = u"General"_s}},
      TextColumn(u"C"_s, 30, {.size = kStandardSize}),
      TextColumn(u"D"_s, 33, {.size = kStandardSize}),
      {.columns = u"E"_s, .width = 4.5, .format = {.size = {12, 10, 13, 13}}},
      {.columns = u"F"_s, .width = 4.5, .format = {.size = kStandardSize}},
      TextColumn(u"G"_s, 11.5, {.size = kStandardSize}),
  };
  stages.heading.cells = {
      NumberedCaption(8),
      Caption(u"B1"_s, texts[1], {.size = {9, 9, 12, 11}, .orientation = 90}),
      Caption(u"C1"_s, texts[2], {.size = kStandardSize}),
      Caption(u"D1"_s, texts[3], {.size = kStandardSize}),
      Caption(u"E1"_s, texts[4], {.size = {11, 12, 14, 14}, .orientation = 90}),
      Caption(u"F1"_s, texts[5], {.size = {11, 11, 13, 13}}),
      Caption(u"G1"_s, texts[6]),
  };
  stages.heading.listLink = u"H1"_s;
  stages.heading.rows.front().height = 40;
  stages.signatures = {
      Entry(320, "PT_EP_TP data entry"),
      Formed(330, "PT_EP_TP formed",
             Tests({u"C1"_s, u"D1"_s, u"E1"_s, u"N1"_s, u"T1"_s, u"V1"_s, u"X1"_s}, texts)),
  };
  stages.failure = u"ColWidthAndHead_PT_EP_TP: "_s;
  stages.a4 = {{u"F:M", u"O:S", u"U", u"W", u"Y:Z"}, {u"E:M", u"N:S", u"T:U", u"V:W", u"X:Z"}, true};
  stages.title = {.lineBroken = {
                      {u"Ведомость технического предложения"_s, u"Ведомость технического\nпредложения"_s},
                      {u"Ведомость эскизного проекта"_s, u"Ведомость эскизного\nпроекта"_s},
                      {u"Ведомость технического проекта"_s, u"Ведомость технического\nпроекта"_s},
                  }};
  stages.types = {.order = 70,
                  .texts = {u"Ведомость технического предложения"_s, u"Ведомость эскизного проекта"_s,
                            u"Ведомость технического проекта"_s}};
  table.push_back(std::move(stages));

  DocumentKind tb = A4Register("TB", DocumentState::TB_EDIT);
  const QString conductor = u"Проводник"_s, position = u"Поз."_s, from = u"Откуда идет"_s,
                to = u"Куда поступает"_s, length = u"Длина, см"_s, lengthShort = u"Длина"_s,
                note = u"Примечание"_s;
  // Column A holds the conductors the user typed; unlike a row-number column it is never cleared.
  tb.heading.columns = {
      {.columns = u"A"_s, .width = 11.29, .format = {.shrink = true}},
      {.columns = u"B"_s, .width = 8.29, .format = {.shrink = true}},
      TextColumn(u"C"_s, 24, {.shrink = false}),
      TextColumn(u"D"_s, 24, {.shrink = true}),
      {.columns = u"E"_s, .width = 10, .format = {.shrink = true}},
      TextColumn(u"F"_s, 14.57, {.shrink = true}),
  };
  tb.heading.cells = {
      Caption(u"A1"_s, conductor, {.size = {12, 12, 14, 14}}),
      Caption(u"B1"_s, position, {.size = kStandardSize}),
      Caption(u"C1"_s, from, {.size = kStandardSize}),
      Caption(u"D1"_s, to, {.size = kStandardSize}),
      {.cells = u"E1"_s, .text = length, .format = {.size = kStandardSize}, .alsoAccepted = {lengthShort}},
      Caption(u"F1"_s, note, {.size = kStandardSize}),
  };
  tb.heading.listLink = u"G1"_s;
  tb.signatures = {
      Entry(440, "TB data entry"),
      Formed(450, "TB formed",
             {Test(u"C1"_s, conductor), Test(u"G1"_s, position), Test(u"I1"_s, from), Test(u"P1"_s, to),
              TestEither(u"S1"_s, {lengthShort, length}), Test(u"W1"_s, note)}),
  };
  tb.failure = u"ColWidthAndHead_TB: "_s;
  tb.a4 = {{u"D:F", u"H", u"J:O", u"Q:R", u"T:V", u"X:Z"},
           {u"C:F", u"G:H", u"I:O", u"P:R", u"S:V", u"W:Z"},
           false};
  tb.title = {.fixed = u"Таблица соединений"_s};
  tb.types = {.order = 90, .texts = {u"Таблица соединений"_s}};
  table.push_back(std::move(tb));
}

}  // namespace kinds
