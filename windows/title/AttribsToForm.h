#pragma once
// The record to the title-block window: Commun::AttribsToForm shows an attribute record in the
// window's fields, filling gaps on the way (designation and name from the workbook's file name,
// the active workbook's project, the first use from the designation or the where-used text, the
// change notices' letter, the dates the renew boxes ask for, the inventory book's number), and
// the small procedures it uses.
//
// The transfer is one table of rows in a fixed order (windows/title/AttribsToForm.cpp): a field
// row shows the attribute of its field (the catalogue of controls pairs each field with its
// attribute), other rows name the attribute they show. Each written field runs its change
// handling at once, so a row reads what earlier rows filled; the project, mass and scale run
// theirs also when their text stays the same. The window does not paint until the transfer ends.

#include <QString>

#include "windows/controls/Control.h"

class clsAttDoc;
class frmTitle1;

namespace Commun {

// The transfer; a failure is reported as "AttribsToForm: " and the description, the fields
// filled before it keeping their new texts.
void AttribsToForm(frmTitle1& window, clsAttDoc& record, const QString& frameName);
// The project of the spreadsheet application's active workbook (empty without one).
QString ActiveProjectName();
// A signature row's date as its renew box asks: 1 today, 2 the date given (today when it is
// empty), 0 no new date: the date given stands, so a signed document keeps its dates whenever it
// is read. Only the user's own click that sets the box to 0 (`DateBy::Click`) empties the date.
// Written into the date field, which is marked changed when the date given goes.
enum class DateBy { Reading, Click };
QString FillDateField(windows::Control& sign, windows::Control& date, windows::Control& renew,
                      const QString& sDate, DateBy by);
// A designation and a name read from a workbook's file name (without its extension):
// "АБВГ.301261.001 Корпус" and "АБВГ.301261.001 СБ Корпус" (a code after the designation),
// "АБВГ.301261.001(2) Корпус" (a change number in parentheses); a trailing "[...]" is dropped.
void FileNameToObozNaim(const QString& sFileName, QString& sOboz, QString& sNaim);
// What the transfer shows in the designation and the name fields when the record's own are empty:
// those its workbook's file name gives (FileNameToObozNaim on the record's file, folder and
// extension dropped); empty for a record without a file. The user typed none of them.
struct FileNameFill {
  QString oboz, naim;
};
FileNameFill FileNameFillOf(const clsAttDoc& record);
// The inventory number field and ">>" blue and bold when the book's number for the designation
// differs from the field's; the window-text colour and the button face otherwise. Returns 0.
int MarkInventoryNumber(windows::Control& txtOboz, windows::Control& txtInpo, windows::Control& cmdMore);

}  // namespace Commun
