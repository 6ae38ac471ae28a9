#pragma once
// The options of the running spreadsheet application, taken out of the command line before the
// program looks for its switches:
//   --workbook FILE   a workbook to have open; repeatable, the last one is the active one
//   --sheet NAME      the active worksheet (else the one stored as active in the file)
//   --select A1REF    the selection (else the stored one)
// Each also as one argument with "=" ("--workbook=FILE"). What remains is the command line of
// the switches, so a workbook path that holds "-db" or "-pdf" never selects a switch.
//
// One step of its own, before the program's start-up: the options are taken out, a workbook file
// that is not there is refused, and the engine opens the rest.

#include <QString>
#include <QStringList>

namespace xl {

struct StartOptions {
  QStringList workbooks;  // in the order given; the last is the active one
  QString sheet;
  QString select;
};

struct TakenOptions {
  StartOptions options;
  QStringList rest;  // the arguments left, in their order
  QString error;     // not empty when an option lacks its value
};

// Takes the options out of the arguments (the program's name not included).
TakenOptions TakeStartOptions(const QStringList& arguments);

// The first workbook named by the options that is not an existing file, or an empty text.
QString MissingWorkbook(const StartOptions& options);

}  // namespace xl
