#pragma once
// The fixed-format export: a print job's pages written as a PDF file, one page per printed page
// at its true paper size and orientation, text kept as text in embedded fonts.
//
// The file is written under a temporary name beside the target (xlsx/AtomicFile.h) and renamed
// over it once it is complete; on any failure the target is left as it was (an earlier file whole, or none)
// and platform::Error says why. With openAfterPublish the written file is opened through platform/system's
// opener.

#include <QString>

#include "platform/spreadsheet/pdf/OutputOptions.h"
#include "platform/spreadsheet/pdf/PrintJob.h"

class QIODevice;

namespace xl::pdf {

void exportPdf(PrintJob job, const QString& path, const FixedFormatOptions& options, const QString& title);

// Writes the job's pages to an open device; fails with platform::Error when the device refuses
// the data. `title` goes into the document's properties when it is not empty.
void writePdf(const PrintJob& job, QIODevice& device, const QString& title);

}  // namespace xl::pdf
