// The two documents of the sample project, a power supply unit (database/tools/SampleOffice.h):
// its specification (variant A) and its list of elements. The specification is filled only through the operations of the
// specification sheet model, so its rows, sections and page-boundary marks are what the program
// itself makes; the list of elements has no entry operations and is written cell by cell with
// the formats of its content rows.

#include "specification/tools/SampleDocuments.h"

#include "database/CacheTable.h"
#include "database/DocTypes.h"
#include "database/tools/SampleOffice.h"
#include "documents/Ostrim.h"
#include "frame/Settings.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;

namespace sample_project {

namespace sample = database::sample;

namespace {

// ---- the specification ----

struct DocumentRow {
  QString format, code, typeName;  // the type name with CR LF between its lines
};
// In the order of the document types.
const DocumentRow kDocuments[] = {
    {u"А2"_s, u"СБ"_s, u"Сборочный чертеж"_s},
    {u"А3"_s, u"Э3"_s, u"Схема электрическая\r\nпринципиальная"_s},
    {u"А4"_s, u"ПЭ3"_s, u"Перечень элементов"_s},
};

// The document types of the documentation section, in their order.
CacheTable DocumentTypes() {
  CacheTable types(database::tdoc::kColumns, int(std::size(kDocuments)));
  for (int k = 0; k < int(std::size(kDocuments)); ++k) {
    types(database::tdoc::kCode, k) = kDocuments[k].code;
    types(database::tdoc::kTypeMultiLine, k) = kDocuments[k].typeName;
  }
  return types;
}

// New items go to the top of their section (or above the one added last, where the sheet's
// active cell stays), so a section is filled from its last item up.
void AddItems(const clsSpecification& spec, const xl::Worksheet& ws, clsOstrim& ostrim, SpecSection section,
              const QList<sample::Item>& items) {
  for (qsizetype k = items.size(); k-- > 0;)
    spec.StanPrchMateAdd(ws, ostrim, SpecSectionText(section), items[k].text, items[k].quantity, items[k].unit);
}

// Position numbers from 1 in the order of the rows: an assembly or part on its designation row,
// an item on its first line (the row after an empty row or a heading). Documents have none.
void NumberPositions(const clsSpecification& spec, const xl::Worksheet& ws) {
  qint32 cFr = 0, cOb = 0, cNa = 0, cKo = -1, cPr = -1;
  spec.DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
  const qint32 cPos = cOb - 1;  // "Поз." stands left of the designation in variant A
  const xl::Range used = ws.usedRange();
  const qint32 last = used.row() + used.rowsCount() - 1;
  const auto text = [&](qint32 r, qint32 c) { return vb::Trim(ws.cells(r, c).text().value_or(QString())); };

  bool numbered = false, itemsSection = false, startsEntry = false;
  qint32 position = 0;
  for (qint32 r = 2; r <= last; ++r) {
    const QString name = text(r, cNa);
    if (ws.cells(r, cNa).font().underline() == xl::XlUnderlineStyle::Single && !name.isEmpty()) {
      numbered = name != SpecSectionText(SpecSection::Documentation);
      itemsSection = name == SpecSectionText(SpecSection::Standard) || name == SpecSectionText(SpecSection::Other) ||
                     name == SpecSectionText(SpecSection::Materials);
      startsEntry = true;
      continue;
    }
    const bool entry = itemsSection ? (startsEntry && !name.isEmpty()) : !text(r, cOb).isEmpty();
    if (numbered && entry) ws.cells(r, cPos).setValue(xl::Value(double(++position)));
    startsEntry = name.isEmpty();
  }
}

// ---- the list of elements ----

struct ElementRow {
  QString position, name, quantity, remark;
  bool heading = false;
};
ElementRow Heading(const QString& name) { return {{}, name, {}, {}, true}; }
ElementRow Empty() { return {}; }

const ElementRow kElements[] = {
    Heading(u"Конденсаторы"_s),
    {u"C1, C2"_s, u"К50-35-63 В-2200 мкФ±20%"_s, u"2"_s, {}},
    {u"C3"_s, u"К73-17-630 В-0,1 мкФ±10% ОЖ0.461.104 ТУ"_s, u"1"_s, {}},
    {u"C4...C7"_s, u"К10-17б-Н90-0,1 мкФ ОЖ0.460.107 ТУ"_s, u"4"_s, {}},
    {u"C8"_s, u"К50-35-35 В-470 мкФ±20%"_s, u"1"_s, {}},
    Empty(),
    Heading(u"Микросхемы"_s),
    {u"DA1"_s, u"КР142ЕН12А бК0.348.634-09 ТУ"_s, u"1"_s, {}},
    {u"DA2"_s, u"КР1156ЕУ5 АЕЯР.431420.107 ТУ"_s, u"1"_s, {}},
    Empty(),
    {u"FU1"_s, u"Вставка плавкая ВП2Б-1В 2 А 250 В ОЮ0.481.005 ТУ"_s, u"1"_s, {}},
    {u"HL1"_s, u"Индикатор АЛ307БМ аА0.336.076 ТУ"_s, u"1"_s, {}},
    Empty(),
    Heading(u"Резисторы"_s),
    {u"R1"_s, u"С2-33Н-0,25-1 кОм±5% ОЖ0.467.093 ТУ"_s, u"1"_s, {}},
    {u"R2"_s, u"С2-33Н-0,25-4,7 кОм±5% ОЖ0.467.093 ТУ"_s, u"1"_s, {}},
    {u"R3, R4"_s, u"С2-33Н-0,5-10 кОм±5% ОЖ0.467.093 ТУ"_s, u"2"_s, {}},
    {u"R5"_s, u"С2-33Н-2-0,1 Ом±5% ОЖ0.467.093 ТУ"_s, u"1"_s, {}},
    {u"R6"_s, u"СП3-19а-0,5-2,2 кОм±10% ОЖ0.468.112 ТУ"_s, u"1"_s, u"Подстр."_s},
    Empty(),
    {u"SA1"_s, u"Тумблер МТ1 ОЮ0.360.016 ТУ"_s, u"1"_s, {}},
    {u"T1"_s, u"Трансформатор АБВГ.671111.001"_s, u"1"_s, {}},
    Empty(),
    Heading(u"Диоды"_s),
    {u"VD1...VD4"_s, u"КД213А ТТ3.362.126 ТУ"_s, u"4"_s, {}},
    {u"VD5"_s, u"КД522Б дР3.362.029 ТУ"_s, u"1"_s, {}},
    Empty(),
    {u"VT1"_s, u"Транзистор КТ819Г аА0.336.249 ТУ"_s, u"1"_s, {}},
    Empty(),
    {u"XP1"_s, u"Вилка 2РМ18Б4Ш1В1 ГЕО.364.126 ТУ"_s, u"1"_s, {}},
};

}  // namespace

void FillSpecification(const xl::Worksheet& ws, clsOstrim& ostrim) {
  const clsSpecification spec;
  const CacheTable types = DocumentTypes();
  for (int k = 0; k < int(std::size(kDocuments)); ++k)
    spec.DocumentAdd(ws, ostrim, kDocuments[k].format, types, k, QString(), true);

  // A unit goes in as its designation, a blank and its name.
  for (const sample::Unit& u : sample::Assemblies())
    spec.KomsSborDetaAdd(ws, ostrim, SpecSectionText(SpecSection::Assemblies), u.format,
                         u.designation + u' ' + u.name, u.quantity);
  for (const sample::Unit& u : sample::Parts())
    spec.KomsSborDetaAdd(ws, ostrim, SpecSectionText(SpecSection::Parts), u.format, u.designation + u' ' + u.name,
                         u.quantity);

  AddItems(spec, ws, ostrim, SpecSection::Standard, sample::StandardItems());
  AddItems(spec, ws, ostrim, SpecSection::Other, sample::OtherItems());
  AddItems(spec, ws, ostrim, SpecSection::Materials, sample::Materials());

  NumberPositions(spec, ws);
  ws.cells(1, 1).select();
}

void FillListOfElements(const xl::Worksheet& ws, clsOstrim& ostrim) {
  constexpr qint32 kFirst = 2, cPos = 1, cNa = 2, cKo = 3, cPr = 4;
  const qint32 last = kFirst + qint32(std::size(kElements)) - 1;
  const xl::Range rows = ws.rows(u"%1:%2"_s.arg(kFirst).arg(last));
  rows.setRowHeight(26);
  rows.setVerticalAlignment(ostrim.VerticAlignByUser());

  qint32 r = kFirst;
  for (const ElementRow& e : kElements) {
    const auto put = [&](qint32 c, const QString& text) {
      if (!text.isEmpty()) ws.cells(r, c).setValueLiteral(text);
    };
    put(cPos, e.position);
    put(cNa, e.name);
    put(cKo, e.quantity);
    put(cPr, e.remark);
    if (e.heading) {
      const xl::Range cell = ws.cells(r, cNa);
      cell.font().setUnderline(xl::XlUnderlineStyle::Single);
      cell.setHorizontalAlignment(xl::XlHAlign::Center);
    }
    ++r;
  }

  qint32 pages = 0, sod = 0;
  ostrim.PageSpliterUpdate(ws, false, pages, sod, frame::settings.TypesDocsMad);
  ws.cells(1, 1).select();
}

}  // namespace sample_project
