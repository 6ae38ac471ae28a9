// The register of documents on data carriers (VN: row number, file, name, note) and the
// certification sheet of a data carrier (UD: designation and the four signatures), with the
// list link right of the last heading. A new worksheet gets its first entries from its name; a
// formed certification sheet keeps each record over three rows.
//
// A document worksheet is named by its designation and, when it has one, the change number in
// parentheses. The name is outside text: it goes into cells through the literal setter, so a
// name that begins with "=" stays a text.

#include "documents/kinds/KindData.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/ui/ScreenCatchUp.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

using namespace data;

// The name of the board whose documents a VN register lists, by the class of its designation:
// «АБВГ.758123.001 ВН» is a printed board, «АБВГ.687123.001 ВН» a multilayer one. The four
// letters are А-Я or а-я (Ё and ё lie outside); anything else gives no name.
QString BoardName(const QString& sheetName) {
  if (vb::Like(sheetName, u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].75*"_s)) return u"Плата печатная."_s;
  if (vb::Like(sheetName, u"[А-Яа-я][А-Яа-я][А-Яа-я][А-Яа-я].68*"_s))
    return u"Плата печатная многослойная."_s;
  return QString();
}

// The register's own data-carrier document: «АБВГ.758123.001 ВН(1)» lists
// «АБВГ.758123.001 ДН(1)», a printed board on a data carrier.
void RegisterEntries(const xl::Worksheet& ws) {
  const QString name = ws.name();
  ws.range(u"B3"_s).setValueLiteral(vb::Replace(name, u" ВН"_s, u" ДН"_s));
  ws.range(u"C3"_s).setValueLiteral(BoardName(name));  // empty: C3 is cleared
  ws.range(u"C4"_s).setValueLiteral(u"Носитель данных"_s);
}

// The certified document: «АБВГ.758123.001-УД(2)» certifies «АБВГ.758123.001(2)».
void CertifiedDocument(const xl::Worksheet& ws) {
  ws.range(u"A2"_s).setValueLiteral(vb::Replace(ws.name(), u"-УД"_s, QString()));
}

void Yield() { platform::ui::catchUpScreen(); }

// Records of three rows from firstRow: their groups lose the inner lines; the two rows left at
// the end (lastRow - 1, lastRow) are merged across the table.
void ThreeRowRecords(const xl::Worksheet& ws, qint32 firstRow, qint32 lastRow) {
  for (qint32 first = firstRow; first + 2 <= lastRow - 2; first += 3) {
    for (const QString& g : {u"C:K"_s, u"L:O"_s, u"P:Q"_s, u"R:U"_s, u"V:Z"_s}) {
      const QString from = g.left(1), to = g.right(1);
      ws.range(from + QString::number(first) + u':' + to + QString::number(first + 2))
          .borders(xl::XlBordersIndex::InsideHorizontal)
          .setLineStyle(xl::XlLineStyle::None);
    }
    Yield();
  }
  ws.range(u"C"_s + QString::number(lastRow - 1) + u":Z"_s + QString::number(lastRow)).merge();
}

}  // namespace

void DataCarrierDocuments(std::vector<DocumentKind>& table) {
  const QStringList vnTexts = {u"№ строки"_s,
                               u"Обозначение, имя файла,\nразмер файла (байт), контрольная сумма"_s,
                               u"Наименование"_s, u"Примечание"_s};
  DocumentKind vn = A4Register("VN", DocumentState::VN_EDIT);
  vn.heading.columns = {
      NumberedColumn(true),
      {.columns = u"B"_s, .width = 41, .format = {.shrink = true}},
      TextColumn(u"C"_s, 34, {.shrink = false}),
      {.columns = u"D"_s, .width = 14.7, .format = {.shrink = true}},
  };
  vn.heading.cells = {
      NumberedCaption(8),
      Caption(u"B1"_s, vnTexts[1], {.size = {12, 11, 14, 14}}),
      Caption(u"C1"_s, vnTexts[2]),
      Caption(u"D1"_s, vnTexts[3]),
  };
  vn.heading.listLink = u"E1"_s;
  vn.signatures = {
      Entry(460, "VN data entry"),
      Formed(470, "VN formed", Tests({u"C1"_s, u"D1"_s, u"P1"_s, u"W1"_s}, vnTexts)),
  };
  vn.failure = u"ColWidthAndHead_VN: "_s;
  vn.prefill = RegisterEntries;
  vn.a4 = {{u"E:O", u"Q:V", u"X:Z"}, {u"D:O", u"P:V", u"W:Z"}, true};
  vn.title = {.fixed = u"Ведомость документов\nна носителях данных"_s};
  vn.types = {.order = 100, .texts = {u"Ведомость документов на носителях данных"_s}};
  table.push_back(std::move(vn));

  const QStringList udTexts = {u"Обозначение"_s, u"Разработал"_s, u"Изготовил"_s, u"Согласовал"_s,
                               u"Утвердил"_s};
  DocumentKind ud = A4Register("UD", DocumentState::UD_EDIT);
  ud.heading.columns = {
      {.columns = u"A"_s, .width = 30, .format = {.size = kStandardSize}},
      {.columns = u"B"_s, .width = 14},
      {.columns = u"C"_s, .width = 16},
      {.columns = u"D"_s, .width = 14},
      {.columns = u"E"_s, .width = 16, .format = {.shrink = true}},
  };
  ud.heading.cells = {
      Caption(u"A1"_s, udTexts[0]),
      Caption(u"B1"_s, udTexts[1], {.size = {12, 12, 14, 14}}),
      Caption(u"C1"_s, udTexts[2], {.size = {11, 12, 14, 14}}),
      Caption(u"D1"_s, udTexts[3], {.size = {12, 12, 14, 14}}),
      Caption(u"E1"_s, udTexts[4], {.size = {12, 12, 14, 14}}),
  };
  ud.heading.listLink = u"F1"_s;
  ud.signatures = {
      Entry(540, "UD data entry"),
      Formed(550, "UD formed", Tests({u"C1"_s, u"L1"_s, u"P1"_s, u"R1"_s, u"V1"_s}, udTexts)),
  };
  ud.failure = u"ColWidthAndHead_UD: "_s;
  ud.prefill = CertifiedDocument;
  ud.sheetRecords = ThreeRowRecords;
  ud.a4 = {{u"D:K", u"M:O", u"Q", u"S:U", u"W:Z"}, {u"C:K", u"L:O", u"P:Q", u"R:U", u"V:Z"}, false};
  ud.title = {.fixed = u"Носитель данных.\nУдостоверяющий лист"_s};
  ud.types = {
      .order = 140,
      .texts = {u"Носитель данных. Удостоверяющий лист"_s, u"Данные о топологии. Удостоверяющий лист"_s,
                u"Данные изготовления. Удостоверяющий лист"_s}};
  table.push_back(std::move(ud));
}

}  // namespace kinds
