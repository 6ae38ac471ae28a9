#pragma once
// The list of the abbreviations of standards that are switched on, `gStdAbbrList`, and the
// setting it is built from.
//
// The setting "AbbreviationsOfStandards" (frame::settings) is a comma list of abbreviations; the
// settings dialog stores a switched-off one in lower case ("ГОСТ,гост р,ISO"), so only parts
// without lower-case letters are switched on. The settings reading calls BuildStdAbbrList right
// after it has read the setting; until then the setting is empty, as every setting not yet read.

#include <QString>
#include <QStringList>

namespace Commun {

// Indexed from 0; always at least one element (one empty text when nothing is switched on).
// The database picker and the sort keys of standard items read it.
extern QStringList gStdAbbrList;

// Rebuilds gStdAbbrList from the setting: split at every comma without trimming;
// each part equal to its own upper-case form is appended in order, the first taking element 0
// (an empty part too, so "ГОСТ,ISO," gives «ГОСТ», «ISO», «»).
void BuildStdAbbrList();

}  // namespace Commun
