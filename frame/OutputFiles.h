#pragma once
// File-side services of the PDF export and of the title-block window: the check that a PDF may
// be written where it is to go (and which earlier PDF of the same document it replaces), the
// empty-file maker, the PDF printer look-up and the project folder of a path.
//
// Paths are read with "\" and "/" alike; paths returned are written with "/".

#include <QString>
#include <QStringList>

namespace Commun {

// What PrepareOutputFile decided. `path` is empty when the file cannot be written (the user has
// been told why). `earlierPdfs` are the earlier PDFs of the same document in the same folder under
// other names; the caller removes them (RemoveEarlierPdfs) only after the new file exists, so a
// failed export keeps them. Nothing is removed here.
struct OutputFile {
  QString path;
  QStringList earlierPdfs;
};

// Checks that `path` (full path of the file to write) can be written, and finds every earlier
// PDF of the same document: a plain file of the same folder (no symbolic link, no subfolder)
// whose name begins with the designation of the target's name (also with a blank before its
// document code; compared literally, ignoring case) and ends with ".pdf", and whose own name
// parses to the same designation. A designation has a point in it («АБВГ.301261.005»); a target
// whose name has none («список.pdf») has no earlier PDFs: no other file of the folder is
// touched. A file under the target's own name is written over: when it cannot be
// removed now the user is asked to close it (Retry checks again, Cancel gives an empty result).
// When the folder cannot be written the user is told so, with the system's reason as the third
// line (xl::xlsx::writeErrorText). A target name that is empty, "." or "..", and a target that is
// a symbolic link, a folder or another kind of file, are refused; what stands in the target's
// place is named (a link is left as it is, and so is what it points to).
OutputFile PrepareOutputFile(const QString& path);

// Removes the earlier PDFs once `written`, the new file, exists. Each removal is checked; the
// files that could not be removed are named in one message (the new file stays) and returned.
QStringList RemoveEarlierPdfs(const QStringList& earlierPdfs, const QString& written);

// Creates an empty file at `path`, emptying a file that is already there. Throws
// platform::Error when the file cannot be opened for writing.
void TouchFile(const QString& path);

// The first of the printers named "Adobe PDF", then "PDF Printer" (ignoring case), as the list
// spells it; empty when neither is there.
QString FindPdfPrinter(const QStringList& printerNames);
// The same over the system's printers, as the spreadsheet's print-out reaches them.
QString FindPdfPrinter();

// The project root of a path: the text up to the marker "/РАЗРАБОТКА/" (either separator,
// ignoring case; the first occurrence), the marker as spelled in the path and the folder right
// below it, whose name goes to `project`. "X:\Работа\разработка\Изделие5\a.pdf" gives
// "X:\Работа\разработка\Изделие5" and "Изделие5". A path without the marker, or with nothing
// below it, gives "" and an empty project.
QString ProjectRootOfPath(const QString& path, QString& project);

}  // namespace Commun
