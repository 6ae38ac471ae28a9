/*
 * Turns what the pages' controls hold into the text the settings store keeps, and back into rows
 * for display. The functions keep no state and touch no dialog, so they can be called in any
 * order; LogoPathValid alone looks outside its arguments, at the file system.
 */
#include "windows/options/OptionsRules.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace windows::options {

namespace {

const QString kBreak = u"\r\n"_s;

QString TrimBlanks(const QString& text) {
  qsizetype from = 0, to = text.size();
  while (from < to && text.at(from) == u' ') ++from;
  while (to > from && text.at(to - 1) == u' ') --to;
  return text.mid(from, to - from);
}

// Repeats until `what` is gone, because one pass over four blanks still leaves two. `with` must
// not contain `what`, or the loop would never end.
void ReplaceAll(QString& text, const QString& what, const QString& with) {
  while (text.contains(what)) text.replace(what, with);
}

}  // namespace

// The comma is added only where neither side has one: "A1," and "B2" on two lines give "A1,B2",
// and so do "A1" and "B2". Blank lines are skipped before that test, so they add no comma.
QString CodesCopy(const QString& text) {
  QString out;
  for (const QString& line : TrimBlanks(text).split(kBreak)) {
    const QString part = TrimBlanks(line);
    if (part.isEmpty()) continue;
    if (!out.isEmpty() && !out.endsWith(u',') && !part.startsWith(u',')) out += u',';
    out += part;
  }
  out.remove(u' ');
  return out;
}

QString NoteCopy(const QString& text) {
  QString out = TrimBlanks(text);
  ReplaceAll(out, kBreak + kBreak, kBreak);
  ReplaceAll(out, u"  "_s, u" "_s);
  ReplaceAll(out, kBreak + u' ', kBreak);
  ReplaceAll(out, u' ' + kBreak, kBreak);
  return TrimBlanks(out);
}

QList<AbbrRow> AbbrRows(const QString& stored, const QStringList& active) {
  QList<AbbrRow> rows;
  for (const QString& entry : stored.split(u','))
    rows.append({entry.toUpper(), active.contains(entry, Qt::CaseSensitive)});
  return rows;
}

QString AbbrCopy(const QList<AbbrRow>& rows) {
  QStringList parts;
  for (const AbbrRow& row : rows) parts << (row.on ? row.text.toUpper() : row.text.toLower());
  return parts.join(u',');
}

QString PreviewKey(int outlineWeight, int horizontalWeight, bool accounting, bool customer,
                   std::optional<bool> zone) {
  QString key = horizontalWeight < outlineWeight ? u"Thin"_s : u"Thick"_s;
  key += accounting ? u"Acco"_s : u"NoAcco"_s;
  key += customer ? u"Cust"_s : u"NoCust"_s;
  if (zone) key += *zone ? u"Zona"_s : u"NoZona"_s;
  return key;
}

bool LogoPathValid(const QString& path) {
  if (!path.contains(u'.')) return false;
  const QFileInfo info(path);
  return info.exists() && info.isFile();
}

// Zero is tested first, so no ticked box gives 0 even if `boxes` were 0 too.
int AllDatesValue(int ticked, int boxes) { return ticked == 0 ? 0 : ticked == boxes ? 1 : 2; }

}  // namespace windows::options
