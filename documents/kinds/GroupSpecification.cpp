// The group specification (variant B): six heading rows; format, zone, item, designation and
// name in A to E, the quantities of executions 1 to 10 in F to O, the remark in P, further
// executions one column each after the remark; with ten executions or fewer the list link in
// Q1:Q2 and, when disbanding rebuilds the heading, the tree link in R1:R2. Recognised in data
// entry and in three formed column arrangements.

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

using namespace data;

// Executions 1 to 10 have their columns between name and remark.
constexpr qint32 kExecutionsBeforeRemark = 10;
constexpr int kRemarkColumn = 16;  // P
// The last column of a worksheet.
constexpr int kLastColumn = 16384;

const QStringList kCaptions = {u"Формат"_s,      u"Зона"_s,         u"Поз."_s,
                               u"Обозначение"_s, u"Наименование"_s, u"Кол. на исполн."_s,
                               u"Примечание"_s};

// The designation part of a document worksheet's name: the text before the first "(" (the
// change number), or the whole name when it has no "(" or begins with one.
// «АБВГ.1234.001(2)» gives «АБВГ.1234.001»; «(2)АБВГ» gives «(2)АБВГ».
QString DesignationPrefix(const QString& sheetName) {
  const qsizetype open = sheetName.indexOf(u'(');
  return open >= 1 ? sheetName.left(open) : sheetName;
}

// A rebuilt heading names the document over executions 5 to 10 ("АБВГ.1234.001-"). Executions
// past the tenth get a column each after the remark, as far as the sheet goes; with ten or fewer
// the link cells follow the remark, and the columns right of them hold the designation, name and
// change number of the document, filled from the list sheet.
void Executions(const xl::Worksheet& ws, bool blank, qint32 count, const std::function<void()>& layLinks) {
  // The sheet's name is outside text: it goes in as it stands, never read as a formula.
  if (!blank) ws.range(u"J1:O1"_s).setValueLiteral(DesignationPrefix(ws.name()) + u"-"_s);
  if (count > kExecutionsBeforeRemark) {
    const int first = kRemarkColumn + 1;
    const int last = static_cast<int>(
        std::min<qint64>(qint64(kRemarkColumn) + count - kExecutionsBeforeRemark, kLastColumn));
    const xl::Range extra = ws.range(ws.columns(first), ws.columns(last));
    extra.setColumnWidth(4.5);
    ws.range(ws.cells(2, first), ws.cells(2, last)).setNumberFormat(u"@"_s);
    extra.setVerticalAlignment(xl::XlVAlign::Center);
    return;
  }
  layLinks();
  ws.range(u"S1:S2"_s).merge();
  ws.range(u"T1:T2"_s).merge();
  const xl::Range u12 = ws.range(u"U1:U2"_s);
  u12.merge();
  u12.setHorizontalAlignment(xl::XlHAlign::Center);
  u12.setVerticalAlignment(xl::XlVAlign::Center);
}

// A formed arrangement: the cells of the seven captions; the format and remark columns it reports.
KindSignature SpbArrangement(int order, const char* label, const QStringList& cells) {
  KindSignature s = Formed(order, label, Tests(cells, kCaptions));
  s.cFr = At(cells.front()).col;
  s.cPr = At(cells.back()).col;
  return s;
}

}  // namespace

void GroupSpecification(std::vector<DocumentKind>& table) {
  DocumentKind k{.name = "SPB",
                 .editCode = DocumentState::SPB_EDIT,
                 .formedCode = DocumentState::SPB_FORM,
                 .headRows = 6,
                 .formedHeadRows = 3};
  const Format centred{.align = kCentre, .valign = VAlign::Centre};
  k.heading = {
      .columns =
          {
              {.columns = u"A"_s, .width = 3, .format = {.size = {11, 12, 14, 12}, .align = kCentre}},
              {.columns = u"B"_s, .width = 3, .format = {.size = {12, 14, 14, 14}}},
              {.columns = u"C"_s,
               .width = 4,
               .format = {.size = {12, 14, 14, 14}, .align = kCentre, .shrink = true}},
              {.columns = u"D"_s, .width = 30, .format = {.align = kLeft, .shrink = true}},
              {.columns = u"E"_s, .width = 32},
              {.columns = u"F:O"_s, .width = 4.5, .format = {.align = kCentre, .valign = VAlign::ByUser}},
              {.columns = u"P"_s, .width = 15, .leftWhenNew = true},
          },
      .cells =
          {
              // The narrow upright "Формат" sits in the middle only in Arial.
              {.cells = u"A1:A2"_s,
               .text = kCaptions[0],
               .merged = true,
               .format = {.size = {9, 9, 12, 11}, .valign = VAlign::CentreInArial, .orientation = 90}},
              {.cells = u"B1:B2"_s,
               .text = kCaptions[1],
               .merged = true,
               .format =
                   {.size = {11, 14, 16, 14}, .align = kCentre, .valign = VAlign::Centre, .orientation = 90}},
              {.cells = u"C1:C2"_s,
               .text = kCaptions[2],
               .merged = true,
               .format = {.size = {12, 14, 16, 14}, .valign = VAlign::Centre, .orientation = 90}},
              {.cells = u"D1:D2"_s, .text = kCaptions[3], .merged = true, .format = centred},
              {.cells = u"E1:E2"_s, .text = kCaptions[4], .merged = true, .format = centred},
              {.cells = u"F1:T4"_s, .format = {.valign = VAlign::Centre}},
              {.cells = u"F1:I1"_s, .text = kCaptions[5], .merged = true, .format = {.align = kRight}},
              {.cells = u"J1:O1"_s, .merged = true, .format = {.align = kLeft}},
              {.cells = u"F2:O2"_s, .format = {.align = kCentre, .numberFormat = u"@"_s}},
              {.cells = u"P1:P2"_s, .text = kCaptions[6], .merged = true, .format = centred},
          },
      .listLink = u"Q1:Q2"_s,
      .treeLink = u"R1:R2"_s,
      .rows =
          {
              {.rows = u"1"_s, .height = 20},
              {.rows = u"2"_s, .height = 23},
              {.rows = u"3:5"_s,
               .height = 14.9,
               .format = {.size = {12, 14, 14, 14},
                          .align = kCentre,
                          .valign = VAlign::Centre,
                          .orientation = 90,
                          .shrink = true}},
              {.rows = u"6"_s, .height = 57, .format = {.orientation = 90, .shrink = true}},
          },
      .sizesNeedFont = true,
  };
  KindSignature entry = Entry(150, "SPB data entry");
  entry.cFr = 1;
  entry.cPr = kRemarkColumn;
  // A formed sheet has two rows above its one heading row.
  k.signatures = {
      entry,
      SpbArrangement(160, "SPB formed 1", {u"B3"_s, u"D3"_s, u"F3"_s, u"G3"_s, u"J3"_s, u"P3"_s, u"AD3"_s}),
      SpbArrangement(170, "SPB formed 2", {u"A3"_s, u"C3"_s, u"E3"_s, u"F3"_s, u"I3"_s, u"O3"_s, u"AC3"_s}),
      SpbArrangement(180, "SPB formed 3", {u"A3"_s, u"B3"_s, u"C3"_s, u"D3"_s, u"G3"_s, u"M3"_s, u"AA3"_s}),
  };
  k.failure = u"ColWidthAndHead_SPB: "_s;
  k.executions = Executions;

  k.geometry = SheetGeometry::GroupSpecification();
  k.untouchedRows = 4;
  k.variableDataMoves = false;
  k.installationColumn = u"D"_s;
  k.installationNoteColumn = u"P"_s;
  k.former = Former::GroupSpecification;
  // The formed grid A:AE: the data-entry columns A to P land on A, C, E, F, I, O, P, Q, S, T, U,
  // V, W, Y, AA and AC, the inserted columns widen the fields they belong to. The widths are the
  // form's; "Поз." (E) and the second execution (P) keep the width the user gave them.
  k.groupFrame.spread = {
      .inserts = {u"B", u"D", u"G:H", u"J:N", u"R", u"X", u"Z", u"AB", u"AD:AE"},
      .merges = {u"A:B", u"C:D", u"F:H", u"I:N", u"Q:R", u"W:X", u"Y:Z", u"AA:AB", u"AC:AE"},
  };
  k.groupFrame.widths = {2,    0.9,  0.6, 2,   0,   1,   17, 13, 4, 3, 4.5, 10.5, 2,    4.5,  4.5, 0,
                         1.88, 2.12, 4.5, 4.5, 4.5, 4.5, 3,  1,  2, 2, 2,   2,    4.63, 4.12, 4.88};
  k.specification = true;
  k.itemRows = true;
  k.pickerEntries = true;
  k.newRowLeftColumn = 5;
  k.numbering = {.headRow = 1, .firstQuantity = 6, .lastQuantity = 15, .firstRow = 6};         // F to O
  k.formedNumbering = {.headRow = 3, .firstQuantity = 16, .lastQuantity = 28, .firstRow = 5};  // P to AB
  table.push_back(std::move(k));
}

}  // namespace kinds
