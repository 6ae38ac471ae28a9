#pragma once
// The rules of the settings dialog's pages that need no widget: how a typed text becomes the
// copy of its setting, the rows of the list of standard abbreviations, the keys of the title-block
// previews, the validity of a logo's path and the state of the box "Все" of the PDF dates.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace windows::options {

// The document codes of "TypesDocsMad" as typed: blanks trimmed, each line break a separator as
// a comma is (no empty code made of it), then every blank removed. Nothing is refused.
QString CodesCopy(const QString& text);

// The approval-sheet note as typed: blanks trimmed, empty lines dropped, runs of blanks one blank,
// no blank beside a line break (CR LF), trimmed again.
QString NoteCopy(const QString& text);

// A row of the list of standard abbreviations: the text shown (upper case) and its tick.
struct AbbrRow {
  QString text;
  bool on = false;
};
// The rows of the stored list (split at ","): each entry in upper case, ticked when the entry
// itself is one of the switched-on abbreviations `active` (letter case counts).
QList<AbbrRow> AbbrRows(const QString& stored, const QStringList& active);
// The list as stored: rows in order joined by ",", ticked rows in upper case, others in lower.
QString AbbrCopy(const QList<AbbrRow>& rows);

// The key of a title-block preview: "Thin" when the horizontal lines are lighter than the
// outline (a lower list index), else "Thick"; "Acco"/"NoAcco", "Cust"/"NoCust"; with a zone
// given, "Zona"/"NoZona".
QString PreviewKey(int outlineWeight, int horizontalWeight, bool accounting, bool customer,
                   std::optional<bool> zone = std::nullopt);

// A logo's path is valid when it has a point and names an existing plain file.
bool LogoPathValid(const QString& path);

// The value of "Все" for the number of ticked date boxes (of seven): 0 none, 1 all, 2 grey.
int AllDatesValue(int ticked, int boxes);

}  // namespace windows::options
