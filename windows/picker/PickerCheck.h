#pragma once
// The picker's check of a worksheet against the shared database, without widgets: the entries of
// a specification (variant A or B) or of a list of elements in its data-entry layout that the
// database does not know are marked blue and italic, those it knows black and upright (the mark
// clsSpecification's compare writes); and the reset that turns the marks upright in the automatic
// colour again. Nothing in the database changes.

#include <QString>

#include <functional>

#include "platform/spreadsheet/Worksheet.h"

class clsDesiDocDB;
class clsOstrim;
class clsSpecification;

namespace picker {

// What the check says as it goes ("Загрузка из БД …", "Сверка …", an empty text when a stage
// ends); the window shows it in its status panel and lets pending events run.
using CheckStatus = std::function<void(const QString&)>;

// Loads the five catalogues once (assemblies and parts from the registry of designations, standard
// items, other items and materials) and marks the worksheet's entries. False, with nothing read
// or marked, when the database cannot be reached. A worksheet of another kind or state is left as
// it is. When no entry was compared the last status text says so, and why.
bool CheckAgainstDatabase(clsDesiDocDB& db, const clsSpecification& spec, clsOstrim& ostrim,
                          const xl::Worksheet& sheet, const CheckStatus& status);

// Every non-empty cell of the used range in the check's blue and italic becomes upright in the
// automatic colour; other cells keep their formatting.
void ResetCheckMarks(const xl::Worksheet& sheet);

}  // namespace picker
