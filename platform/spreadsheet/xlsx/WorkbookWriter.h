#pragma once
// Saving a workbook of the engine store as a workbook file.
//
// writeWorkbookFile writes a complete new file next to the target and renames it over the
// target only when all of it was written (AtomicFile.h): a failure leaves the old file as it
// was. writeWorkbook writes the package onto any device (the seam tests use to fail a save
// midway).
//
// What goes in: every sheet in tab order (worksheets from the store; chart and other sheets
// from the parts kept when the file was read), the formats, shared strings, names (print
// areas and titles included), links, pictures, the kept theme or our default one, the macro
// project for a container with macros (it is dropped from a .xlsx or .xltx, which cannot hold
// one), and document properties. The modified time is the save's time, but always later than
// the one the file had, so saving an unchanged workbook in place still changes its bytes.
//
// A workbook whose parts the reader would refuse (a part over the reader's bound, such as the
// shared texts of cells of hundreds of megabytes) is not saved: a saved workbook always opens.

#include <QDateTime>
#include <QIODevice>
#include <QString>

#include <functional>

#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/xlsx/Container.h"
#include "platform/spreadsheet/xlsx/Package.h"
#include "platform/system/FileStamp.h"

namespace xl::xlsx {

// Gives the stamp of the file written (platform/system/FileStamp.h). Throws platform::Error naming
// the file when it cannot be written. `beforeReplace`: as writeFileAtomically's (AtomicFile.h).
platform::system::FileStamp writeWorkbookFile(store::WorkbookStore& book, const QString& path,
                                              Container container,
                                              const std::function<void()>& beforeReplace = {});

// The package onto an open device; `modified` is the time written as the last modification;
// `limits` are the reader's bounds the parts keep to.
void writeWorkbook(store::WorkbookStore& book, QIODevice& device, Container container,
                   const QDateTime& modified, const PackageLimits& limits = PackageLimits());

// The modified time for the next save of `book`: now, to the second, and later than the time
// its file already holds.
QDateTime nextModifiedTime(const store::WorkbookStore& book);

}  // namespace xl::xlsx
