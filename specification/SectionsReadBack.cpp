// Sections read back from a document worksheet in its data-entry layout: the documents of
// "Документация" by their codes, the entries of complexes, assemblies, parts and kits with their
// formats and names, the names of standard items, other items and materials; and the check of
// those entries against the database's lists, which marks in the sheet what the lists lack.
//
// The lists are compared as plain texts: a "*", "?", "#" or "[" in a sheet's entry is itself.

#include <QSet>

#include "database/DocTypes.h"
#include "frame/CommunText.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "specification/SheetCells.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;
using namespace spec_cells;

namespace {

const QString kDocumentationSection = u"Документация"_s;
const QStringList kDesignatedSections = {u"Комплексы"_s, u"Сборочные единицы"_s, u"Детали"_s, u"Комплекты"_s};

// The fields of a document type copied into its record.
constexpr int kTypeFields[] = {0,
                               2,
                               database::tdoc::kMultiplyAsDirected,
                               database::tdoc::kGdoc,
                               database::tdoc::kWeight,
                               database::tdoc::kFavour};
constexpr int kFormatOfType = database::tdoc::kFormat;
// The fields of an entry's record.
constexpr int kEntryFormat = 3;
constexpr int kEntryOboz = 4;
constexpr int kEntryNaim = 5;

// The field of a list, empty outside it.
QString Field(const CacheTable& t, int column, int row) {
  return column < t.columns() && row < t.rows() ? t(column, row) : QString();
}

QString TrimmedValue(const xl::Worksheet& ws, qint32 r, qint32 c) {
  return c > 0 ? TrimmedValueText(ws.cells(r, c).value()) : QString();
}

// Whether a row closes a section: a section or block heading, or the notes.
bool EndsSection(const QString& oboz, const QString& naim) {
  return Commun::IsSectionHeading(vb::Trim(oboz + u' ' + naim)) || IsNotesText(oboz);
}

// The first row from `from` to `last` whose name, trimmed, is the section's text; 0 for none.
qint32 HeadingRow(const xl::Worksheet& ws, qint32 cNa, const QString& sSect, qint32 from, qint32 last) {
  for (qint32 r = from; r <= last; ++r)
    if (vb::Trim(CellText(ws, r, cNa)) == sSect) return r;
  return 0;
}

// The last row of the entry starting at r: the rows below showing no quantity, no designation
// (when the sheet has that column) and a name that is no heading continue it. An underlined name
// is a heading too (a list of elements' groups, «Резисторы»): an entry whose empty row below was
// deleted stands right above one and does not take it in.
qint32 EntryEnd(const xl::Worksheet& ws, qint32 r, qint32 last, qint32 cOb, qint32 cNa, qint32 cKo) {
  for (; r < last; ++r) {
    const QString naim = vb::Trim(CellText(ws, r + 1, cNa));
    if (!CellText(ws, r + 1, cKo).isEmpty() || !vb::Trim(CellText(ws, r + 1, cOb)).isEmpty() ||
        naim.isEmpty() || EndsSection(QString(), naim) || Underlined(ws, r + 1, cNa))
      break;
  }
  return r;
}

// The name lines of the rows first..last, trimmed.
QStringList NameLines(const xl::Worksheet& ws, qint32 first, qint32 last, qint32 cNa) {
  QStringList lines;
  for (qint32 r = first; r <= last; ++r) lines << TrimmedValue(ws, r, cNa);
  return lines;
}

// A name of several lines on one line as the designation lists hold it.
QString JoinedName(const QStringList& lines) {
  QString name;
  for (const QString& line : lines) name = Commun::JoinNameLine(name, line);
  return name;
}

// The one-line form of a name of several lines (CR LF) as the item lists hold it.
QString SingleLineName(const QString& name) { return JoinedName(name.split(vb::kCrLf)); }

void Mark(const xl::Range& cells, bool found) {
  const xl::Font font = cells.font();
  font.setColor(found ? 0 : clsSpecification::kMissingColor);
  font.setItalic(!found);
}

void AppendRecord(CacheTable& records, const std::initializer_list<std::pair<int, QString>> fields) {
  const int row = records.rows();
  records.resizeRows(row + 1);
  for (const auto& [field, text] : fields) records(field, row) = text;
}

// A list of elements read whole: every entry's name split at its last blank into the name and
// the designation; with `known` the name cells marked instead.
void ReadList(const xl::Worksheet& ws, qint32 cNa, qint32 cKo, const QSet<QString>* known,
              CacheTable& records, qint32& compared) {
  const qint32 last = LastRow(ws);
  for (qint32 r = 2; r <= last; ++r) {
    if (TrimmedValue(ws, r, cNa).isEmpty() || TrimmedValue(ws, r, cKo).isEmpty()) continue;
    const qint32 end = EntryEnd(ws, r, last, 0, cNa, cKo);
    const QString name = JoinedName(NameLines(ws, r, end, cNa));
    if (known) {
      Mark(ws.range(ws.cells(r, cNa), ws.cells(end, cNa)), known->contains(name));
      ++compared;
    } else if (const qsizetype blank = name.lastIndexOf(u' '); blank >= 0) {
      AppendRecord(records, {{kEntryOboz, vb::Trim(name.mid(blank + 1))}, {kEntryNaim, name.left(blank)}});
    }
    r = end;
  }
}

}  // namespace

CacheTable clsSpecification::PresenceOfDocument(const std::optional<xl::Worksheet>& oWorksheet,
                                                const QString& sSect, const CacheTable& arrDocs,
                                                bool bCompare, qint32* compared) const {
  const CacheTable none(kPresenceFields, 1);
  qint32 marked = 0;  // as far as the reading got, also when it failed
  if (compared) *compared = 0;
  if (!oWorksheet) return none;
  const xl::Worksheet ws = *oWorksheet;
  const CacheTable result = Commun::GuardWith(
      [](const QString& d) { Commun::ShowMessage(u"PresenceOfDocument:"_s + vb::kCrLf + d); },
      CacheTable(kPresenceFields, 0),
      [&] {
        marked = 0;
        qint32 cFr = 0, cOb = 0, cNa = 0, cKo = 0, cPr = 0;
        DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
        RequireNameColumn(cNa);
        const bool documentation = sSect == kDocumentationSection;
        const bool designated = kDesignatedSections.contains(sSect);
        QSet<QString> known;
        if (bCompare && !documentation)
          for (int i = 0; i < arrDocs.rows(); ++i)
            known.insert(cOb == 0 ? Field(arrDocs, 2, i)
                                  : Field(arrDocs, 1, i) + u' ' + Field(arrDocs, 2, i));

        CacheTable records(kPresenceFields, 0);
        if (cOb == 0) {
          if (sSect.isEmpty() || designated)
            ReadList(ws, cNa, cKo, bCompare ? &known : nullptr, records, marked);
          return records.rows() > 0 ? records : none;
        }

        const qint32 last = LastRow(ws);
        const qint32 h = HeadingRow(ws, cNa, sSect, 2, last);
        if (h == 0) return none;
        const QString listOboz = ObozBySheetName(ws);
        for (qint32 r = h + 1; r <= last; ++r) {
          const QString oboz = TrimmedValue(ws, r, cOb);
          const QString naim = TrimmedValue(ws, r, cNa);
          if (oboz.isEmpty() && naim.isEmpty() && TrimmedValue(ws, r, cKo).isEmpty()) continue;
          if (EndsSection(oboz, naim)) break;
          if (oboz.isEmpty()) continue;
          QString format = cFr > 0 ? ValueText(ws.cells(r, cFr).value()) : QString();
          if (format == u"*)"_s) format = TrimmedValue(ws, r, cPr);
          if (documentation) {
            QString code = oboz;
            if (!listOboz.isEmpty()) code.remove(listOboz);
            code = vb::Trim(code);
            for (int k = 0; k < arrDocs.rows(); ++k) {
              if (Field(arrDocs, database::tdoc::kCode, k) != code) continue;
              AppendRecord(records, {{3, u"00"_s}, {database::tdoc::kCode, code}, {kFormatOfType, format}});
              for (const int f : kTypeFields) records(f, records.rows() - 1) = Field(arrDocs, f, k);
              break;
            }
            continue;
          }
          if (!designated) continue;
          const qint32 end = EntryEnd(ws, r, last, cOb, cNa, cKo);
          const QString name = JoinedName(NameLines(ws, r, end, cNa));
          if (bCompare) {
            Mark(ws.range(ws.cells(r, cOb), ws.cells(end, cNa)), known.contains(oboz + u' ' + name));
            ++marked;
          } else {
            AppendRecord(records, {{kEntryFormat, vb::Trim(format)}, {kEntryOboz, oboz}, {kEntryNaim, name}});
          }
          r = end;
        }
        return records.rows() > 0 ? records : none;
      });
  if (compared) *compared = marked;
  return result;
}

QStringList clsSpecification::NaimsFromSection(const std::optional<xl::Worksheet>& oWorksheet,
                                               const QString& sSect, const CacheTable* vArrDB,
                                               qint32* read) const {
  const QStringList none{QString()};
  if (read) *read = 0;
  if (!oWorksheet) return none;
  const xl::Worksheet ws = *oWorksheet;
  return Commun::GuardWith([](const QString& d) { ReportFailure(u"NaimsFromSection"_s, d); }, QStringList(),
                           [&] {
                             QSet<QString> known;
                             if (vArrDB)
                               for (int i = 0; i < vArrDB->rows(); ++i) known.insert(Field(*vArrDB, 2, i));
                             qint32 cFr = -1, cOb = 0, cNa = 0, cKo = 0, cPr = -1;
                             DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
                             RequireNameColumn(cNa);
                             const qint32 last = LastRow(ws);
                             const bool byHeading = !sSect.isEmpty() && cOb > 0;
                             qint32 r = 2;
                             if (byHeading) {
                               const qint32 h = HeadingRow(ws, cNa, sSect, 2, last);
                               if (h == 0) return none;
                               r = h + 1;
                             }
                             QStringList names;
                             for (; r <= last; ++r) {
                               const QString naim = vb::Trim(CellText(ws, r, cNa));
                               const QString quantity = CellText(ws, r, cKo);
                               if (naim.isEmpty() && vb::Trim(quantity).isEmpty()) continue;
                               if (byHeading && EndsSection(vb::Trim(CellText(ws, r, cOb)), naim)) {
                                 // The section may stand again further down (in a block of variable data).
                                 const qint32 h = HeadingRow(ws, cNa, sSect, r, last);
                                 if (h == 0) break;
                                 r = h;
                                 continue;
                               }
                               if (naim.isEmpty() || quantity.isEmpty()) continue;
                               const qint32 end = EntryEnd(ws, r, last, cOb, cNa, cKo);
                               QStringList lines;
                               for (qint32 k = r; k <= end; ++k) lines << vb::Trim(CellText(ws, k, cNa));
                               names << lines.join(vb::kCrLf);
                               if (vArrDB)
                                 Mark(ws.range(ws.cells(r, cNa), ws.cells(end, cNa)),
                                      known.contains(SingleLineName(names.last())));
                               r = end;
                             }
                             if (read) *read = qint32(names.size());
                             return names.isEmpty() ? none : names;
                           });
}
