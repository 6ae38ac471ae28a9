/*
 * Decides, from plain values and without touching a widget or the database, what the picker's
 * catalogue editing may do. A constant table maps each section name to its catalogue, and both the
 * name box's state and the group moves are chosen from that entry. Texts pass through one
 * normalisation of line breaks to CR LF before they are compared with stored names. Results go
 * back as small structs or an empty optional, and frmDB applies them, doing the writes itself.
 */
#include "windows/picker/PickerRecords.h"

#include "frame/CommunText.h"
#include "windows/controls/KeyCodes.h"
#include "windows/picker/PickerSections.h"

namespace picker {

namespace {

using namespace Qt::StringLiterals;

const QString kCrLf = u"\r\n"_s;
const QString kStanGroup = u"Стандартные изделия"_s;

struct SectionRow {
  const char16_t* section;
  SectionCatalogue catalogue;
};

// Built on the first call and constant afterwards, so the references CatalogueOf hands out stay
// valid for the whole run.
const QList<SectionRow>& SectionRows() {
  // With false, frmDB::RecordChange still writes the record but leaves the array and the list
  // entry as they were.
  const auto designations = [](bool listShowsChange) {
    SectionCatalogue c;
    c.kind = RecordKind::Designations;
    c.table = u"NAIMS"_s;
    c.field = u"NAIM"_s;
    c.listShowsChange = listShowsChange;
    return c;
  };
  const auto items = [](const QString& table, const QString& field, const QString& group,
                        const QString& other, bool stan) {
    SectionCatalogue c;
    c.kind = RecordKind::Items;
    c.table = table;
    c.field = field;
    // The identifier column follows from the text column: "PRCH" gives "PRCH_ID".
    c.idField = field + u"_ID"_s;
    c.groupField = group;
    c.otherGroup = other;
    c.stan = stan;
    c.listShowsChange = true;
    return c;
  };
  SectionCatalogue docs;
  docs.kind = RecordKind::DocTypes;
  static const QList<SectionRow> rows = {
      {u"Документация", docs},
      {u"Комплексы", designations(true)},
      {u"Сборочные единицы", designations(true)},
      {u"Детали", designations(true)},
      {u"Комплекты", designations(true)},
      {u"Программные изделия и базы данных", designations(false)},
      {u"Стандартные изделия", items(u"PRCHS"_s, u"PRCH"_s, QString(), QString(), true)},
      {u"Прочие изделия", items(u"PRCHS"_s, u"PRCH"_s, u"PRCHGR"_s, kOtherPrch, false)},
      {u"Материалы", items(u"MATES"_s, u"MATE"_s, u"MATEGR"_s, kOtherMate, false)},
  };
  return rows;
}

// The text without its breaks and blanks: what stays when only breaks moved.
QString Letters(QString text) { return text.remove(kCrLf).remove(u' '); }

}  // namespace

const SectionCatalogue& CatalogueOf(const QString& section) {
  static const SectionCatalogue none;
  for (const SectionRow& row : SectionRows())
    if (section == QStringView(row.section)) return row.catalogue;
  return none;
}

QString LinesToolTip(const QString& text) {
  if (text.isEmpty()) return QString();
  // Breaks separate lines, so two breaks make three lines: "3 строки".
  const qsizetype lines = text.count(kCrLf) + 1;
  QString noun = u"строк"_s;
  if (lines == 1)
    noun += u'а';
  else if (lines <= 4)
    noun += u'и';
  return QString::number(lines) + u' ' + noun;
}

QString EditedText(const QString& boxText) { return Commun::NormalizeBreaks(boxText, kCrLf); }

bool IsBlankName(const QString& edited) { return QString(edited).remove(kCrLf).trimmed().isEmpty(); }

std::optional<NameBoxState> NameBoxFor(const NameBoxInput& in) {
  NameBoxState state;
  if (!in.picked) {
    // No record is shown: nothing to change or delete; a typed name may be added.
    state.onlyAdd = true;
    state.add = in.admin && !IsBlankName(EditedText(in.text));
    return state;
  }
  if (in.text.isEmpty()) return std::nullopt;
  QString edited = EditedText(in.text);
  const SectionCatalogue& catalogue = CatalogueOf(in.section);
  if (catalogue.kind == RecordKind::DocTypes) return std::nullopt;
  QString stored;
  if (catalogue.kind == RecordKind::Designations || catalogue.kind == RecordKind::Items) {
    stored = in.stored;
    if (edited.isEmpty()) edited = stored;
  }
  state.restyle = true;
  state.text = edited;
  state.toolTip = LinesToolTip(edited);
  state.blue = !edited.isEmpty() && edited != stored;
  state.setButtons = true;
  // Change and addition go on together once the text differs from the stored name, deletion only
  // while it is the same; without administrator rights all three stay off.
  state.change = state.add = in.admin && edited != stored;
  state.remove = in.admin && edited == stored;
  return state;
}

// Runs after the key has already altered the box, so text and caret are the state after the key,
// while stored is the name before it.
std::optional<BreakEdit> BreakEditFor(const QString& text, const QString& stored, int caret, int key) {
  if (key >= windows::keys::kPageUp && key <= windows::keys::kDown) return std::nullopt;
  if (stored.isEmpty() || text == stored) return std::nullopt;
  int position = caret;
  switch (key) {
    case windows::keys::kBackspace:
      // The blank put back below stands where the caret is, and the caret must end after it.
      // Backspace over the break of "ab", CR LF, "cd" leaves "abcd" with caret 2; the result is
      // "ab cd" with caret 3.
      ++position;
      break;
    case windows::keys::kEnter:
      // A break typed inside a word: the caret goes back before it.
      if (!text.contains(u" "_s + kCrLf) && !text.contains(kCrLf + u' '))
        return BreakEdit{stored, position > 0 ? position - 2 : position, false};
      break;
    case windows::keys::kDelete:
      break;
    default:
      return BreakEdit{stored, position, false};
  }
  // Blanks and breaks are ignored here, so a difference means that other characters changed, and
  // the stored name comes back.
  if (Letters(stored) != Letters(text)) return BreakEdit{stored, position, false};
  QString result = text;
  if (key == windows::keys::kBackspace) {
    result = text.left(position - 1) + u' ' + text.mid(position - 1);
  } else if (key == windows::keys::kDelete) {
    // Delete removes what follows the caret, so the blank goes in after it and the caret stays:
    // "abcd" with caret 2 gives "ab cd", still 2.
    result = text.left(position) + u' ' + text.mid(position);
  } else {
    result.replace(kCrLf + u' ', kCrLf);
    // The break takes the place of the blank beside it. A blank dropped before the break shifts
    // the caret back by one: "ab ", CR LF, "cd" with caret 5 ends with caret 4, right after the
    // break. A blank dropped after the break leaves the caret alone.
    if (result.contains(u" "_s + kCrLf)) {
      result.replace(u" "_s + kCrLf, kCrLf);
      --position;
    }
  }
  return BreakEdit{EditedText(result), position, true};
}

MoveDecision MoveFor(const QString& section, const QString& chosen) {
  const SectionCatalogue& catalogue = CatalogueOf(section);
  if (catalogue.kind != RecordKind::Items) return {};
  // The combo's text for "other" is stored as an empty group, matching otherGroup in the
  // catalogue.
  const auto written = [&](const QString& other) { return chosen == other ? QString() : chosen; };
  if (catalogue.table == u"MATES") {
    if (chosen == kStanGroup) return {MoveKind::MateToPrch, QString()};
    // Not among the material groups: the material becomes an item of that group.
    if (!IsMateGroup(chosen) && IsPrchGroup(chosen)) return {MoveKind::MateToPrchGroup, written(kOtherPrch)};
    // Also reached by a name found in neither group list, whereas an item of PRCHS with such a
    // name is not moved.
    return {MoveKind::MateGroup, written(kOtherMate)};
  }
  if (chosen == kStanGroup) return {};
  // Tested before the item groups, so a name present in both lists sends an item to MATES.
  if (IsMateGroup(chosen)) return {MoveKind::PrchToMate, written(kOtherMate)};
  if (IsPrchGroup(chosen)) return {MoveKind::PrchGroup, written(kOtherPrch)};
  return {};
}

}  // namespace picker
