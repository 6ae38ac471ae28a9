#pragma once
// The workbook file reader under hostile input: the fuzz target "xlsx_reader" and the test that
// reads its kept inputs run every input through WorkbookInput::run.
//
// An input is either the bytes of a workbook file (it begins with "PK", the zip signature: the
// container is what is tried) or the parts of one as text, each part beginning with a line
// "--- <part name>" and running to the next such line; the parts are packed into a zip archive
// without compression, so that changes of the input reach the XML readers as they are.
//
// What must hold: opening ends, either with the workbook or with platform::Error; a workbook
// that opened shows every cell (formulas computed), is saved, and its saved file opens again
// with the same content. Anything else is a finding, returned as text.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <cstdint>
#include <vector>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/dump/WorkbookDump.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace fuzzing {

class WorkbookInput {
 public:
  // `folder` holds the files of one input (written over by the next one).
  explicit WorkbookInput(QString folder) : m_folder(std::move(folder)) {}

  // The parts of a text input, in order; none when the input is a file's bytes.
  struct Part {
    QString name;
    QByteArray bytes;
  };
  static std::vector<Part> parts(const QByteArray& input) {
    const QByteArray marker("--- ");
    std::vector<qsizetype> starts;  // where each header line begins
    if (input.startsWith(marker)) starts.push_back(0);
    for (qsizetype i = input.indexOf("\n" + marker); i >= 0; i = input.indexOf("\n" + marker, i + 1))
      starts.push_back(i + 1);
    std::vector<Part> out;
    for (size_t k = 0; k < starts.size(); ++k) {
      const qsizetype end = k + 1 < starts.size() ? starts[k + 1] - 1 : input.size();
      qsizetype eol = input.indexOf('\n', starts[k]);
      if (eol < 0 || eol > end) eol = end;
      Part p;
      p.name =
          QString::fromUtf8(input.mid(starts[k] + marker.size(), eol - starts[k] - marker.size())).trimmed();
      if (eol < end) p.bytes = input.mid(eol + 1, end - eol - 1);
      if (!p.name.isEmpty()) out.push_back(std::move(p));
    }
    return out;
  }

  QString run(const QByteArray& input) {
    const QString file = m_folder + QStringLiteral("/in.xlsx");
    if (!writeInput(input, file)) return {};
    xl::Application app;
    xl::Workbook book;
    try {
      book = app.openWorkbook(file, true);
    } catch (const platform::Error&) {
      return {};  // refused with its reason: what a damaged file must give
    }
    QString before;
    try {
      before = body(book);
    } catch (const platform::Error& e) {
      return QStringLiteral("an opened workbook cannot be shown: ") + e.description();
    }
    const QString saved = m_folder + QStringLiteral("/out.xlsx");
    QFile::remove(saved);
    try {
      book.saveAs(saved);
    } catch (const platform::Error& e) {
      return QStringLiteral("an opened workbook cannot be saved: ") + e.description();
    }
    book.close();
    try {
      const xl::Workbook again = app.openWorkbook(saved, true);
      const QString after = body(again);
      if (after != before)
        return QStringLiteral("the saved workbook differs:\n") + firstDifference(before, after);
    } catch (const platform::Error& e) {
      return QStringLiteral("a saved workbook does not open: ") + e.description();
    }
    return {};
  }

 private:
  // The file of an input: its own bytes, or its parts packed without compression.
  static bool writeInput(const QByteArray& input, const QString& file) {
    QFile::remove(file);
    const std::vector<Part> list = input.startsWith("PK") ? std::vector<Part>() : parts(input);
    if (list.empty()) {
      QFile f(file);
      return f.open(QIODevice::WriteOnly) && f.write(input) == input.size();
    }
    QuaZip zip(file);
    if (!zip.open(QuaZip::mdCreate)) return false;
    QuaZipFile entry(&zip);
    for (const Part& p : list) {
      if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(p.name), nullptr, 0, 0, 0)) continue;
      entry.write(p.bytes);
      entry.close();
    }
    zip.close();
    return zip.getZipError() == 0;
  }

  // The workbook's dump without its name, every formula computed.
  static QString body(const xl::Workbook& book) {
    QStringList lines = xl::dump::dumpWorkbook(*book.bookRef().lock()).split(u'\n');
    lines.removeIf([](const QString& l) {
      return l.startsWith(QStringLiteral("workbook ")) || l.startsWith(QStringLiteral("  full-name "));
    });
    return lines.join(u'\n');
  }

  static QString firstDifference(const QString& a, const QString& b) {
    const QStringList x = a.split(u'\n'), y = b.split(u'\n');
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
      const QString l = i < x.size() ? x[i] : QString(), r = i < y.size() ? y[i] : QString();
      if (l != r) return QStringLiteral("line %1\n  opened %2\n  saved  %3").arg(i + 1).arg(l, r);
    }
    return {};
  }

  QString m_folder;
};

}  // namespace fuzzing
