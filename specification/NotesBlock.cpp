#include "specification/NotesBlock.h"

#include "frame/RunObjects.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "specification/SheetCells.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;
using namespace spec_cells;

namespace {

// The first line's pattern of a numbering and the pattern a later line continues it with.
struct Numbering {
  QString first, later;
};
const Numbering kNumberings[] = {
    {u"1 *"_s, u"2 *"_s},
    {u"1)*"_s, u"2)*"_s},
    {u"1.*"_s, u"2.*"_s},
    {u"[*] *"_s, u"[*][*] *"_s},
};

// Raises frame::gEventsOff for its life.
class EventsOff {
 public:
  EventsOff() { frame::gEventsOff = true; }
  ~EventsOff() { frame::gEventsOff = false; }
  EventsOff(const EventsOff&) = delete;
  EventsOff& operator=(const EventsOff&) = delete;
};

std::optional<xl::Worksheet> Usable(const std::optional<xl::Worksheet>& ws) {
  if (!ws || !ws->isValid() || !ws->isWorksheet()) return std::nullopt;
  return ws;
}

// The designation and name columns of the sheet (0 when missing).
void NotesColumns(const xl::Worksheet& ws, qint32& cOb, qint32& cNa) {
  static const clsSpecification local;
  const clsSpecification& spec = frame::gSpecification ? *frame::gSpecification : local;
  qint32 cFr = -1, cKo = -1, cPr = -1;
  cOb = 0;
  cNa = 0;
  spec.DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
}

}  // namespace

QString Spec::NotesHeading(const QStringList& lines) {
  if (lines.size() < 2) return kSingleNoteHeading;
  for (const Numbering& n : kNumberings) {
    if (!vb::Like(lines.first(), n.first)) continue;
    for (qsizetype i = 1; i < lines.size(); ++i)
      if (vb::Like(lines.at(i), n.later)) return kNumberedNotesHeading;
    return kSingleNoteHeading;
  }
  return kSingleNoteHeading;
}

std::optional<xl::Range> modWorkWithExcel::FindNotesRow(const std::optional<xl::Worksheet>& sheet) {
  const std::optional<xl::Worksheet> ws = Usable(sheet);
  if (!ws) return std::nullopt;
  qint32 cOb = 0, cNa = 0;
  NotesColumns(*ws, cOb, cNa);
  const qint32 column = cOb > 0 ? cOb : cNa;
  if (column == 0) return std::nullopt;
  const qint32 last = LastRow(*ws);
  for (qint32 r = 2; r <= last; ++r)
    if (IsNotesText(CellText(*ws, r, column))) return ws->cells(r, column);
  return std::nullopt;
}

QStringList modWorkWithExcel::ReadNotes(const std::optional<xl::Worksheet>& sheet) {
  const QStringList none{QString()};
  try {
    const std::optional<xl::Range> heading = FindNotesRow(sheet);
    if (!heading) return none;
    const xl::Worksheet ws = heading->worksheet();
    QStringList lines;
    for (qint32 r = heading->row();; ++r) {
      const QString line = CellText(ws, r, heading->column());
      if (line.isEmpty()) break;
      lines << line;
    }
    return lines.isEmpty() ? none : lines;
  } catch (const std::exception&) {
    return none;
  }
}

bool modWorkWithExcel::ReplaceNotes(const std::optional<xl::Worksheet>& sheet, const QStringList& lines) {
  const EventsOff off;
  if (const std::optional<xl::Range> heading = FindNotesRow(sheet)) {
    const xl::Worksheet ws = heading->worksheet();
    const qint32 r = heading->row();
    const qint32 c = heading->column();
    while (!CellText(ws, r, c).isEmpty()) ws.rows(r).deleteCells();
  }
  if (lines.isEmpty() || lines.first().isEmpty()) return false;
  return WriteNotes(sheet, lines);
}

bool modWorkWithExcel::WriteNotes(const std::optional<xl::Worksheet>& sheet, const QStringList& lines) {
  const std::optional<xl::Worksheet> ws = Usable(sheet);
  if (!ws) return false;
  qint32 cOb = 0, cNa = 0;
  NotesColumns(*ws, cOb, cNa);
  if (cNa == 0) return false;
  const qint32 first = LastRow(*ws) + 2;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const qint32 r = first + qint32(i);
    const xl::Range cell = ws->cells(r, cOb > 0 ? cOb : cNa);
    const double size = cell.font().size();
    // Text format first: a line of digits, or one beginning with "=", stays as typed.
    cell.setNumberFormat(u"@"_s);
    cell.setValueLiteral(lines.at(i));
    const xl::Range line = cOb > 0 ? ws->range(cell, ws->cells(r, cNa)) : cell;
    if (cOb > 0) line.merge();
    line.font().setSize(size - 2);
  }
  return !lines.isEmpty();
}
