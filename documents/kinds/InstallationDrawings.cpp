// The two installation drawings: position, designation, name, quantity and note in A1:E1 and
// the list link in F1. The kinds differ in one letter of A1 only: "Поз." of the drawing of
// equipment installation is all Cyrillic, the "Пoз." of the drawing of cable laying has a Latin
// small o (U+006F) as its second letter. Recognition tells them apart by that letter, so neither
// text may ever be normalised.

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

using namespace data;

DocumentKind Drawing(const char* name, qint32 editCode, const QString& position, int order,
                     const char* entryLabel, const char* formedLabel) {
  const QStringList texts = {position, u"Обозначение"_s, u"Наименование"_s, u"Кол."_s, u"Примечание"_s};
  DocumentKind k = A4Register(name, editCode);
  k.heading.rows.clear();
  k.heading.columns = {
      {.columns = u"A"_s, .width = 6, .format = {.shrink = true}},
      {.columns = u"B"_s, .width = 35, .format = {.shrink = true}},
      {.columns = u"C"_s, .width = 32},
      {.columns = u"D"_s, .width = 5, .format = {.shrink = true}},
      {.columns = u"E"_s, .width = 15.5, .format = {.shrink = true}},
  };
  const QStringList cells = {u"A1"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"E1"_s};
  for (qsizetype i = 0; i < cells.size(); ++i) k.heading.cells.push_back(Caption(cells[i], texts[i]));
  k.heading.cells.push_back({.cells = u"A1:E1"_s, .format = {.valign = VAlign::Centre}});
  k.heading.cells.push_back({.cells = u"D1"_s, .format = {.orientation = 90}, .when = When::NewSheet});
  k.heading.cells.push_back({.cells = u"A1:E1"_s, .format = {.align = kCentre}, .when = When::NewSheet});
  k.heading.listLink = u"F1"_s;
  k.heading.activates = true;
  k.signatures = {
      Entry(order, entryLabel),
      Formed(order + 10, formedLabel, Tests({u"C1"_s, u"E1"_s, u"O1"_s, u"U1"_s, u"W1"_s}, texts)),
  };
  k.failure = u"ColWidthAndHead_"_s + QString::fromLatin1(name) + u": "_s;
  k.a4 = {{u"D", u"F:N", u"P:T", u"V", u"X:Z"}, {u"C:D", u"E:N", u"O:T", u"U:V", u"W:Z"}, false};
  return k;
}

}  // namespace

void InstallationDrawings(std::vector<DocumentKind>& table) {
  DocumentKind chu = Drawing("CHU", DocumentState::CHU_EDIT, u"Поз."_s /* П, о (U+043E), з, point */, 600,
                             "CHU data entry", "CHU formed");
  chu.title = {.fixed = u"Чертеж установки\nоборудования и\nметаллоконструкций"_s};
  chu.types = {.order = 170, .texts = {u"Чертеж установки оборудования и металлоконструкций"_s}};
  table.push_back(std::move(chu));

  DocumentKind chu1 = Drawing("CHU1", DocumentState::CHU1_EDIT, u"П\u006Fз."_s /* П, o (U+006F), з, point */,
                              620, "CHU1 data entry", "CHU1 formed");
  chu1.title = {.fixed = u"Чертеж прокладки\nкабелей"_s};
  chu1.types = {.order = 180, .texts = {u"Чертеж прокладки кабелей"_s}};
  table.push_back(std::move(chu1));
}

}  // namespace kinds
