#pragma once
// The worksheet-and-workbook text of the document being edited, for the log:
// "(лист: АБВГ.ХХХХХХ.001 файл: Проект.xlsb)" from the shared attribute record frame::gAttDoc.

#include <QString>

class clsAttDoc;

namespace Commun {

// From frame::gAttDoc; with no record yet, that of an empty record: "(лист:  файл: )".
QString SheetFileText();
QString SheetFileText(const clsAttDoc& record);

}  // namespace Commun
